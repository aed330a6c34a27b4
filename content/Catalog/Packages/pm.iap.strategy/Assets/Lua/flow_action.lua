-- Which extra popups the home screen shows ("pm://pm.iap.strategy/flow_action.lua").
-- Input {chance = ...}; answers a list of {popup_scene, action_name, rule, param, priority},
-- the highest priority first. None before the player has reached level 5, and each offer at
-- most once per play of a level: the shop records every shown offer as
-- "user.data.iap.popup.shown.<action>.<rule>.<level>.<play count>" = true.

local HOME = "home_page_show"
local FIRST_LEVEL = 5

local function shownThisPlay(ctx, action, rule, level, replay)
    local key = table.concat({"user.data.iap.popup.shown", action, rule, level, replay}, ".")
    return ctx:getData(key) == true
end

return function(input, ctx)
    local list = {}
    if type(input) ~= "table" or input.chance ~= HOME then
        return list
    end
    local level = (ctx:getData("user.data.level") or {}).current_level or 1
    if level < FIRST_LEVEL then
        return list
    end
    local replay = (ctx:getData("user.data.play") or {}).ReplayTime or 0
    local activity = ctx:getData("user.data.activity") or {}
    local records = ctx:getData("user.data.iap.records") or {}

    local function offer(action, rule, priority, param)
        if not shownThisPlay(ctx, action, rule, level, replay) then
            list[#list + 1] = {popup_scene = "home", action_name = action, rule = rule, param = param,
                               priority = priority}
        end
    end

    if activity.piggyBankFull then
        offer("ShowPiggyBankInfo", "piggy_bank_full", 100)
    elseif activity.piggyBankCanBuy then
        offer("ShowPiggyBankInfo", "piggy_bank_can_buy", 60)
    end
    -- The remove-ads offer once per chance: after the first interstitial, else after a win.
    if activity.RemoveAd_SwitchOn and not activity.RemoveAd_HasRemovedAd then
        local showed = activity.RemoveAd_ShowChanceKey or ""
        local function fresh(chance) return not string.find(showed, chance, 1, true) end
        if activity.RemoveAd_InterstitialShowed and fresh("FirstInterstitialShow") then
            offer("ShowRemoveAdPopup", "first_interstitial", 80, "FirstInterstitialShow")
        elseif fresh("PassLevel") then
            offer("ShowRemoveAdPopup", "pass_level", 70, "PassLevel")
        end
    end
    -- The season pass, once per rule while its season runs.
    local PASS_RULE = "duze_vezu_active"
    if activity.duzeVezuIsActive then
        local shown = false
        for _, rule in ipairs(activity.duzeVezuShowedRules or {}) do
            if rule == PASS_RULE then
                shown = true
            end
        end
        if not shown then
            offer("ShowActivityDuzeVezuPopup", PASS_RULE, 70)
        end
    end
    -- One scripted product offer a visit: the beginner bundle until the first purchase, then
    -- the special deal, as it is or disguised, or bought once and granted twice.
    if #records == 0 then
        offer("ShowBeginnerBundle", "no_purchase", 40, "beginner_bundle")
    elseif level % 5 == 0 then
        offer("ShowShopDisguiseGroup", "paid_player", 30, "special_deal")
    elseif level % 2 == 0 then
        offer("ShowShopOriginalGroup", "paid_player", 30, "special_deal")
    else
        offer("ShowBuyOneGetOneFree", "paid_player", 30, "special_deal")
    end
    table.sort(list, function(a, b) return a.priority > b.priority end)
    return list
end
