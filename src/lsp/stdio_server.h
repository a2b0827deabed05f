// `zonecheck --lsp`: the language server over standard input and output.
#pragma once

// Serves the protocol until `exit` or the end of standard input. Gives back the exit status:
// 0 after shutdown and exit, 1 after exit alone, the end of input, or a failed write.
int runLanguageServer();
