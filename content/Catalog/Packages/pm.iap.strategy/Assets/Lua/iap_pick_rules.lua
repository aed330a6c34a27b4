-- Which product of a product group is offered ("pm://pm.iap.strategy/iap_pick_rules.lua").
-- Input {groupId = ...}; answers a product id of that group. The products of a group are
-- offered from the cheapest up: a player who has bought from the group before is offered the
-- next dearer one, and one who has bought them all keeps the dearest. The caller checks the
-- answer against the group and keeps its own choice when this script fails.

local function productsOf(rows, groupId)
    local products = {}
    for _, row in ipairs(rows) do
        if row.GroupId == groupId then
            products[#products + 1] = row
        end
    end
    table.sort(products, function(a, b)
        if a.BuyPrice ~= b.BuyPrice then
            return a.BuyPrice < b.BuyPrice
        end
        return a.ProductId < b.ProductId
    end)
    return products
end

local function purchasesIn(records, groupId)
    local count = 0
    for _, record in ipairs(records or {}) do
        if record.groupId == groupId then
            count = count + 1
        end
    end
    return count
end

return function(input, ctx)
    local groupId = input and input.groupId
    if type(groupId) ~= "string" or groupId == "" then
        error("iap_pick_rules: no groupId")
    end
    local products = productsOf(ctx:getConfig("config_server_iap"), groupId)
    if #products == 0 then
        return nil
    end
    local bought = purchasesIn(ctx:getData("user.data.iap.records"), groupId)
    local index = math.min(bought + 1, #products)
    return products[index].ProductId
end
