-- A headless Neovim session against zonecheck --lsp: opens the zone named by ZONE_FILE with
-- the set-up of init.lua, waits for the diagnostics, hovers, goes to a definition, renames a
-- room, and checks what the buffer then holds. Ends with :cquit on the first fault.
local function fail(message)
  io.stderr:write('nvim session: ' .. message .. '\n')
  vim.cmd('cquit 1')
end
local function expect(what, wanted, got)
  if not vim.deep_equal(wanted, got) then
    fail(what .. ': wanted ' .. vim.inspect(wanted) .. ', got ' .. vim.inspect(got))
  end
end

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

-- The inlay hints of init.lua, after each exit.
ZonecheckHints()
local hints = vim.api.nvim_create_namespace('zonecheck_hints')
if not vim.wait(20000, function()
  return #vim.api.nvim_buf_get_extmarks(buf, hints, 0, -1, {}) == 4
end, 20) then
  fail('no inlay hints')
end
local mark = vim.api.nvim_buf_get_extmarks(buf, hints, { 3, 0 }, { 3, -1 }, { details = true })[1]
expect('inlay hint', '→ Café Row', mark and mark[4].virt_text[1][1])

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
io.stdout:write('nvim ' .. tostring(vim.version().major) .. '.' .. tostring(vim.version().minor) ..
  ' session, positions in ' .. client.offset_encoding ..
  ': diagnostics, hover, inlay hints, definition and rename as expected\n')
vim.lsp.stop_client(client.id)
vim.wait(5000, function() return vim.lsp.client_is_stopped(client.id) end, 20)
vim.cmd('qall!')
