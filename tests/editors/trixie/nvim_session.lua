-- A headless Neovim 0.10 session against zonecheck --lsp with the set-up of init.lua (the one
-- docs/editors.md gives for Neovim 0.8 and later): the diagnostics arrive, Neovim's own inlay
-- hints stand after the exits, and the hover shows the room. (The colouring needs an interface
-- that draws: nvim_test looks for it in tmux.) Ends with :cquit on the first fault.
local function fail(message)
  io.stderr:write('nvim 0.10 session: ' .. message .. '\n')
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

if not vim.wait(30000, function() return #vim.diagnostic.get(buf) > 0 end, 20) then
  fail('no diagnostics arrived')
end
local d = vim.diagnostic.get(buf)[1]
expect('diagnostic', { lnum = 5, col = 1, severity = vim.diagnostic.severity.ERROR,
  message = "unknown key 'Descripton'; the line is ignored; did you mean 'Description'?" },
  { lnum = d.lnum, col = d.col, severity = d.severity, message = d.message })
local client = vim.lsp.get_clients({ bufnr = buf, name = 'zonecheck' })[1]
if not client then fail('zonecheck is not attached') end

-- Neovim's own inlay hints, one after each exit.
expect('inlay hints enabled', true, vim.lsp.inlay_hint.is_enabled({ bufnr = buf }))
local function hintOn(line)
  for _, item in ipairs(vim.lsp.inlay_hint.get({ bufnr = buf })) do
    if item.inlay_hint.position.line == line then
      local label = item.inlay_hint.label
      if type(label) == 'table' then label = label[1].value end
      return label
    end
  end
end
if not vim.wait(20000, function() return #vim.lsp.inlay_hint.get({ bufnr = buf }) == 4 end, 20) then
  fail('the inlay hints: ' .. vim.inspect(vim.lsp.inlay_hint.get({ bufnr = buf })))
end
expect('inlay hint after "0North<TAB>1"', '→ Café Row', hintOn(3))

-- Hover on "0North<TAB>1": room 1 as the emulator shows it on arriving.
vim.api.nvim_win_set_cursor(0, { 4, 7 })
local answers = vim.lsp.buf_request_sync(buf, 'textDocument/hover',
  vim.lsp.util.make_position_params(0, client.offset_encoding), 20000)
local hover = answers and answers[client.id] and answers[client.id].result
expect('hover', 'Café Row\nObvious exits (room: [12:1]):\nEast  - Fish Market  [12:2]\n' ..
  'South - Harbour Quay  [12:0]\n', hover and hover.contents.value)

io.stdout:write('nvim ' .. tostring(vim.version().major) .. '.' .. tostring(vim.version().minor) ..
  ' session, positions in ' .. client.offset_encoding ..
  ': diagnostics, its own inlay hints and hover as expected\n')
client.stop()
vim.wait(5000, function() return client.is_stopped() end, 20)
vim.cmd('qall!')
