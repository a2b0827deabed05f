-- Neovim 0.7 and later: zonecheck --lsp for every zone file, as docs/editors.md sets it up.
vim.cmd([[autocmd BufRead,BufNewFile zone.txt,*.zone setfiletype zone]])
local zonecheck
vim.api.nvim_create_autocmd('FileType', {
  pattern = 'zone',
  callback = function(args)
    zonecheck = zonecheck or vim.lsp.start_client({
      name = 'zonecheck',
      cmd = { 'zonecheck', '--lsp' },
      root_dir = vim.fn.fnamemodify(args.file, ':p:h'),
      on_attach = function(_, buf) ZonecheckHints(buf) end,
    })
    vim.lsp.buf_attach_client(args.buf, zonecheck)
    vim.bo[args.buf].omnifunc = 'v:lua.vim.lsp.omnifunc'
  end,
})

-- Before 0.10, Neovim shows no inlay hints: this puts them at the end of their lines. Until
-- the server has started, none are asked for: on_attach asks once it has.
local hints = vim.api.nvim_create_namespace('zonecheck_hints')
function ZonecheckHints(buf)
  buf = buf or vim.api.nvim_get_current_buf()
  if vim.tbl_isempty(vim.lsp.buf_get_clients(buf)) then return end
  local params = {
    textDocument = { uri = vim.uri_from_bufnr(buf) },
    range = { start = { line = 0, character = 0 },
              ['end'] = { line = vim.api.nvim_buf_line_count(buf), character = 0 } },
  }
  vim.lsp.buf_request(buf, 'textDocument/inlayHint', params, function(err, result)
    if err or not result then return end
    vim.api.nvim_buf_clear_namespace(buf, hints, 0, -1)
    for _, hint in ipairs(result) do
      vim.api.nvim_buf_set_extmark(buf, hints, hint.position.line, 0, {
        virt_text = { { hint.label, 'Comment' } },
      })
    end
  end)
end
vim.cmd([[autocmd BufEnter,InsertLeave,TextChanged zone.txt,*.zone lua ZonecheckHints()]])
