-- The host script of the strategy host. Its chunk hands the host three functions:
--   coroutineCreate(fn)               -> the id of a new coroutine running fn
--   coroutineResume(co, value, extra) -> status ("dead" once it ended), value, error text
--   newContext(ctx)                   -> the table a script uses for its call context
-- A strategy script's entry function is called as fn(input, ctx) inside its coroutine; what
-- it returns is the run's result. ctx:send() suspends the script while the host runs the
-- routed call, and the host resumes it with the call's answer.

local coroutines = {}
local waiting = {}
local lastId = 0

local function newTable()
    return {}
end

local Context = {}
Context.__index = Context
-- Shared by every script's contexts: none may reach it to change it for the others.
Context.__metatable = false
local contexts = setmetatable({}, {__mode = "k"})

-- The value at a dotted key path of the call context.
function Context:get(key)
    return StrategyLua.ContextGetValue(self.ctx, key, newTable)
end

function Context:set(key, value)
    StrategyLua.ContextSetValue(self.ctx, key, value)
end

-- A routed call whose answer the script waits for: returns the answer and, when the call
-- failed, its message.
function Context:send(uri, data)
    waiting[self.co] = true
    StrategyLua.Send(self.co, uri, data)
    return coroutine.yield()
end

-- A routed call whose answer is dropped; the script goes on at once.
function Context:post(uri, data)
    StrategyLua.Post(uri, data)
end

function Context:getData(key)
    return StrategyLua.GetData(key, newTable)
end

-- Writes go to the strategy module's own records ("zur.strategy.interface." keys) unless a
-- data source of the game takes them.
function Context:setData(key, value)
    StrategyLua.SetData(key, value)
end

function Context:getConfig(tableName)
    return StrategyLua.GetConfig(tableName, newTable)
end

function Context:getEnv()
    return StrategyLua.GetEnv(newTable)
end

-- An analytics event, or a fatal report with {msg = ..., fatal_level = "P1"} as "fatal_error".
function Context:upEvent(name, data)
    StrategyLua.Post("zur://service/UpEvent/" .. name, data)
end

local function coroutineCreate(fn)
    lastId = lastId + 1
    local id = "co_" .. lastId
    coroutines[id] = coroutine.create(fn)
    return id
end

local function coroutineResume(id, value, extra)
    local co = coroutines[id]
    if co == nil then
        return "dead", nil, "no coroutine " .. tostring(id)
    end
    if contexts[extra] then
        extra.co = id
    end
    waiting[id] = nil
    local ok, result = coroutine.resume(co, value, extra)
    if not ok then
        coroutines[id] = nil
        return "dead", nil, tostring(result)
    end
    if coroutine.status(co) == "dead" then
        coroutines[id] = nil
        return "dead", result, nil
    end
    -- Suspended without a routed call: the host abandons the run, so this side forgets it.
    if not waiting[id] then
        coroutines[id] = nil
    end
    return "suspended", nil, nil
end

local function newContext(ctx)
    local context = setmetatable({ctx = ctx}, Context)
    contexts[context] = true
    return context
end

return coroutineCreate, coroutineResume, newContext
