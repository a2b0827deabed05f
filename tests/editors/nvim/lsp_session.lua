-- A headless Neovim session against zonecheck --lsp: opens the zone named by ZONE_FILE with
-- the set-up of init.lua, waits for the diagnostics, hovers, goes to a definition, renames a
-- room, applies a quick fix in a file with a CR inside a line, and checks what the buffers then
-- hold. Ends with :cquit on the first fault.
local function fail(message)
  io.stderr:write('nvim session: ' .. message .. '\n')
  vim.cmd('cquit 1')
end
local function expect(what, wanted, got)
  if not vim.deep_equal(wanted, got) then
    fail(what .. ': wanted ' .. vim.inspect(wanted) .. ', got ' .. vim.inspect(got))
  end
end

vim.o.showmode = false -- no "-- INSERT --" among the test's output
vim.opt.shortmess:append('c') -- nor completion's "match 1 of 4"

-- What Neovim would tell the user, such as a request sent before the server has started.
local notices = {}
vim.notify = function(message) table.insert(notices, message) end
vim.cmd('edit ' .. vim.fn.fnameescape(os.getenv('ZONE_FILE')))
local buf = vim.api.nvim_get_current_buf()
expect('filetype', 'zone', vim.bo.filetype)

-- The diagnostics, as zonecheck reports them.
if not vim.wait(30000, function() return #vim.diagnostic.get(buf) > 0 end, 20) then
  fail('no diagnostics arrived')
end
local d = vim.diagnostic.get(buf)[1]
expect('diagnostic', { lnum = 5, col = 1, end_col = 11, severity = vim.diagnostic.severity.ERROR,
  source = 'zonecheck',
  message = "unknown key 'Descripton'; the line is ignored; did you mean 'Description'?" },
  { lnum = d.lnum, col = d.col, end_col = d.end_col, severity = d.severity, source = d.source,
    message = d.message })

local client = vim.lsp.get_active_clients()[1]

-- Hover on "0North<TAB>1": room 1 as the emulator shows it on arriving.
vim.api.nvim_win_set_cursor(0, { 4, 7 })
local answers = vim.lsp.buf_request_sync(buf, 'textDocument/hover',
  vim.lsp.util.make_position_params(), 20000)
local hover = answers and answers[client.id] and answers[client.id].result
expect('hover', 'Café Row\nObvious exits (room: [12:1]):\nEast  - Fish Market  [12:2]\n' ..
  'South - Harbour Quay  [12:0]\n', hover and hover.contents.value)

-- The inlay hints of init.lua, after each exit, there once the server has started.
local hints = vim.api.nvim_create_namespace('zonecheck_hints')
if not vim.wait(20000, function()
  return #vim.api.nvim_buf_get_extmarks(buf, hints, 0, -1, {}) == 4
end, 20) then
  fail('no inlay hints')
end
local mark = vim.api.nvim_buf_get_extmarks(buf, hints, { 3, 0 }, { 3, -1 }, { details = true })[1]
expect('inlay hint', '→ Café Row', mark and mark[4].virt_text[1][1])
expect('notices on opening the zone', {}, notices)

-- Go to the definition of room 2 from "1East<TAB>2".
vim.api.nvim_win_set_cursor(0, { 8, 6 })
vim.lsp.buf.definition()
if not vim.wait(20000, function() return vim.api.nvim_win_get_cursor(0)[1] == 9 end, 20) then
  fail('definition did not move the cursor to line 9, it is on ' ..
    vim.api.nvim_win_get_cursor(0)[1])
end

-- Rename room 1 to 7: its lines and every exit into it.
vim.api.nvim_win_set_cursor(0, { 4, 7 })
vim.lsp.buf.rename('7')
if not vim.wait(20000, function() return vim.api.nvim_buf_get_lines(buf, 3, 4, true)[1] == '0North\t7' end, 20) then
  fail('rename did not change the exit: ' .. vim.inspect(vim.api.nvim_buf_get_lines(buf, 0, -1, true)))
end
expect('buffer after rename', {
  'ZoneNumber\t12', '0Name\tHarbour Quay', '0Description\tWet planks creak under your boots.',
  '0North\t7', '7Name\tCafé Row', '7Descripton\tA row of cafés.', '7South\t0', '7East\t2',
  '2Name\tFish Market', '2Description\tGulls everywhere.', '2West\t7',
}, vim.api.nvim_buf_get_lines(buf, 0, -1, true))

-- The diagnostics follow the renamed text.
if not vim.wait(20000, function()
  local now = vim.diagnostic.get(buf)
  return #now == 1 and now[1].lnum == 5
end, 20) then
  fail('the diagnostics did not follow the rename')
end
-- A value saved twice as CR LF ends in a CR, which Neovim keeps within its line (^M), as it
-- counts its positions: the quick fix takes out that CR and nothing else.
local twice = vim.fn.fnamemodify(os.getenv('ZONE_FILE'), ':h') .. '/twice.zone'
local file = io.open(twice, 'wb')
file:write('ZoneNumber\t3\r\n0Name\tHall\r\r\n0Description\tA hall.\r\n0North\t1\r\n' ..
  '1Name\tYard\r\n1Description\tA yard.\r\n1South\t0\r\n')
file:close()
vim.cmd('edit ' .. vim.fn.fnameescape(twice))
local crBuf = vim.api.nvim_get_current_buf()
if not vim.wait(30000, function() return #vim.diagnostic.get(crBuf) > 0 end, 20) then
  fail('no diagnostics arrived for the CR')
end
expect('the CR finding\'s line', { 1 }, vim.tbl_map(function(x) return x.lnum end,
  vim.diagnostic.get(crBuf)))
vim.api.nvim_win_set_cursor(0, { 2, 9 })
local actionParams = vim.lsp.util.make_range_params()
actionParams.context = { diagnostics = vim.lsp.diagnostic.get_line_diagnostics(crBuf, 1) }
local actions = vim.lsp.buf_request_sync(crBuf, 'textDocument/codeAction', actionParams, 20000)
local fix
for _, action in ipairs(actions and actions[client.id] and actions[client.id].result or {}) do
  if action.edit and action.title:find('CR') then fix = action end
end
if not fix then fail('no quick fix for the CR: ' .. vim.inspect(actions)) end
vim.lsp.util.apply_workspace_edit(fix.edit, client.offset_encoding)
expect('buffer after the CR\'s fix', {
  'ZoneNumber\t3', '0Name\tHall', '0Description\tA hall.', '0North\t1', '1Name\tYard',
  '1Description\tA yard.', '1South\t0',
}, vim.api.nvim_buf_get_lines(crBuf, 0, -1, true))
if not vim.wait(20000, function() return #vim.diagnostic.get(crBuf) == 0 end, 20) then
  fail('the CR\'s finding stayed after its fix')
end

-- Completion as typed: <C-x><C-o> after room digits offers the keys (through the omnifunc of
-- init.lua), and <C-y> takes the first. The answer comes while Neovim waits in insert mode, so
-- the rest runs from timers once the keys are typed.
vim.api.nvim_win_set_cursor(0, { 7, 0 })
vim.api.nvim_input('o1Nor<C-x><C-o>')
local function finish()
  expect('buffer after completing "1Nor"', '1North\t', vim.api.nvim_buf_get_lines(crBuf, 7, 8, true)[1])
  io.stdout:write('nvim ' .. tostring(vim.version().major) .. '.' .. tostring(vim.version().minor) ..
    ' session, positions in ' .. client.offset_encoding ..
    ': diagnostics, hover, inlay hints, definition, rename, a quick fix and completion as expected\n')
  vim.lsp.stop_client(client.id)
  vim.wait(5000, function() return vim.lsp.client_is_stopped(client.id) end, 20)
  vim.cmd('qall!')
end
local waited = 0
local function offered()
  if vim.fn.pumvisible() == 1 then
    local words = vim.tbl_map(function(item) return item.word end, vim.fn.complete_info({ 'items' }).items)
    if not vim.tbl_contains(words, 'North\t') then fail('completion offered ' .. vim.inspect(words)) end
    vim.api.nvim_input('<C-y><Esc>')
    vim.defer_fn(finish, 200)
  elseif waited > 20000 then
    fail('<C-x><C-o> offered nothing: ' .. vim.inspect(notices) .. ' ' .. vim.v.errmsg)
  else
    waited = waited + 50
    vim.defer_fn(offered, 50)
  end
end
vim.defer_fn(offered, 50)
