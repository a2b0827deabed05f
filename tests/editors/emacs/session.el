;; A batch Emacs session against zonecheck --lsp through eglot: opens the zone that ZONE_FILE
;; names with the set-up of init.el, waits for the findings, asks for a hover, goes to a
;; definition, renames a room and checks the buffer. Exits with status 1 on the first fault.
(require 'eglot)
(require 'cl-lib)
(defun session-fail (format-string &rest args)
  (princ (concat "emacs session: " (apply #'format format-string args) "\n")
         #'external-debugging-output)
  (kill-emacs 1))
(defun session-wait (what predicate)
  (let ((until (+ (float-time) 30)))
    (while (and (not (funcall predicate)) (< (float-time) until))
      (accept-process-output nil 0.05))
    (unless (funcall predicate) (session-fail "%s did not happen" what))))
(defun session-goto (line column)
  (goto-char (point-min))
  (forward-line (1- line))
  (forward-char column))

;; Zone files are zone.txt and *.zone, not every name that ends in zone.txt.
(dolist (name '("/w/zone.txt" "/w/gate.zone" "/w/ozone.txt"))
  (unless (eq (eq (assoc-default name auto-mode-alist #'string-match) 'zone-mode)
              (not (equal name "/w/ozone.txt")))
    (session-fail "%s is %s" name (assoc-default name auto-mode-alist #'string-match))))
(find-file (getenv "ZONE_FILE"))
(unless (eq major-mode 'zone-mode) (session-fail "the mode is %s" major-mode))
;; eglot-ensure connects after the command that opened the file; batch Emacs runs no commands.
(run-hooks 'post-command-hook)
(session-wait "eglot's start" (lambda () (eglot-current-server)))
(session-wait "the findings"
              (lambda () (cl-some (lambda (d) (string-match-p "Descripton" (flymake-diagnostic-text d)))
                                  (flymake-diagnostics))))
(let ((d (cl-find-if (lambda (d) (string-match-p "Descripton" (flymake-diagnostic-text d)))
                     (flymake-diagnostics))))
  (unless (eq (flymake-diagnostic-type d) 'eglot-error)
    (session-fail "the finding is of type %s" (flymake-diagnostic-type d)))
  (unless (= (line-number-at-pos (flymake-diagnostic-beg d)) 6)
    (session-fail "the finding is on line %d" (line-number-at-pos (flymake-diagnostic-beg d)))))

;; Hover on "0North<TAB>1".
(session-goto 4 7)
(let* ((server (eglot-current-server))
       (hover (jsonrpc-request server :textDocument/hover (eglot--TextDocumentPositionParams)))
       (text (plist-get (plist-get hover :contents) :value)))
  (unless (equal text (concat "Café Row\nObvious exits (room: [12:1]):\n"
                              "East  - Fish Market  [12:2]\nSouth - Harbour Quay  [12:0]\n"))
    (session-fail "the hover is %S" text)))

;; Go to the definition of room 2 from "1East<TAB>2".
(session-goto 8 6)
(let ((xref-prompt-for-identifier nil))
  (call-interactively #'xref-find-definitions))
(unless (= (line-number-at-pos) 9) (session-fail "the definition is on line %d" (line-number-at-pos)))

;; Rename room 1 to 7.
(session-goto 4 7)
(eglot-rename "7")
(let ((wanted (concat "ZoneNumber\t12\n0Name\tHarbour Quay\n"
                      "0Description\tWet planks creak under your boots.\n0North\t7\n"
                      "7Name\tCafé Row\n7Descripton\tA row of cafés.\n7South\t0\n7East\t2\n"
                      "2Name\tFish Market\n2Description\tGulls everywhere.\n2West\t7\n")))
  (unless (equal (buffer-string) wanted) (session-fail "after the rename: %S" (buffer-string))))
(princ (format "emacs %s with eglot: findings, hover, definition and rename as expected\n"
               emacs-version))
(set-buffer-modified-p nil)
(let ((eglot-autoshutdown t)) (eglot-shutdown (eglot-current-server)))
(kill-emacs 0)
