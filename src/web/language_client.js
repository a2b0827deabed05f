// The page's editor as a client of zonecheck's language server, which runs in a worker:
// each message goes to it whole, and what it sends back comes with the answer (no framing).

class LanguageClient {
  // `ask(data)` hands data to the worker (startChecker()); `onNotification(method, params)`
  // gets what the server sends of its own accord, such as the findings.
  constructor(ask, onNotification) {
    this.ask = ask;
    this.onNotification = onNotification;
    this.next = 0;
    this.capabilities = {};  // the server's, once initialize is answered
    // No clientInfo: the server then keeps a lone CR within its line, as this editor does
    // (its lines end at LF alone, so that every byte stays as it is).
    this.ready = this.request('initialize', {
      processId: null,
      rootUri: null,
      capabilities: {
        general: { positionEncodings: ['utf-16'] },
        textDocument: {
          publishDiagnostics: { relatedInformation: true },
          semanticTokens: {
            requests: { full: true, range: true }, formats: ['relative'],
            tokenTypes: [], tokenModifiers: [],
          },
        },
      },
    }).then((result) => {
      this.capabilities = (result && result.capabilities) || {};
      return this.notify('initialized', {});
    });
  }

  // Sends `message`; gives back the result of the answer to `id`, if one came.
  async send(message, id) {
    const replies = await this.ask({ serve: JSON.stringify(message) });
    let answer = null;
    for (const reply of replies) {
      if (reply.method !== undefined) {
        this.onNotification(reply.method, reply.params);
      } else if (reply.id === id) {
        answer = reply;
      }
    }
    if (answer && answer.error) throw new Error(answer.error.message);
    return answer ? answer.result : null;
  }

  request(method, params) {
    const id = ++this.next;
    return this.send({ jsonrpc: '2.0', id, method, params }, id);
  }

  notify(method, params) {
    return this.send({ jsonrpc: '2.0', method, params }, undefined);
  }
}
