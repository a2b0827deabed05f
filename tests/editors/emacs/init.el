;; Emacs with eglot: zonecheck --lsp for every zone file, as docs/editors.md sets it up.
(define-derived-mode zone-mode text-mode "Zone"
  "A QuorBuilder zone file."
  (setq-local indent-tabs-mode t))
(add-to-list 'auto-mode-alist '("/zone\\.txt\\'" . zone-mode))
(add-to-list 'auto-mode-alist '("\\.zone\\'" . zone-mode))
(with-eval-after-load 'eglot
  (add-to-list 'eglot-server-programs '(zone-mode "zonecheck" "--lsp")))
(add-hook 'zone-mode-hook #'eglot-ensure)
