-- Neovim 0.8 and later: zonecheck --lsp for every zone file, as docs/editors.md sets it up.
vim.filetype.add({ filename = { ['zone.txt'] = 'zone' }, extension = { zone = 'zone' } })
vim.api.nvim_create_autocmd('FileType', {
  pattern = 'zone',
  callback = function(args)
    vim.lsp.start({
      name = 'zonecheck',
      cmd = { 'zonecheck', '--lsp' },
      root_dir = vim.fs.dirname(vim.api.nvim_buf_get_name(args.buf)),
    })
    if vim.lsp.inlay_hint then vim.lsp.inlay_hint.enable(true) end
  end,
})
