// Where zonecheck runs for the page: a worker of its own, made of zonecheck's JavaScript and
// zonecheck_runner.js, so that the walk never waits for it; the page itself where the browser
// gives no worker.

// A checker whose check(bytes, name) gives what checkZoneBytes() gives, from zonecheck's
// compiled `wasm` (a promise); `workerSource` is the worker's script.
function startChecker(wasm, workerSource) {
  const inPage = { check: async (bytes, name) => checkZoneBytes(await wasm, bytes, name) };
  let worker;
  try {
    worker = new Worker(URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' })));
  } catch (error) {
    return inPage;
  }
  const waiting = new Map();
  let next = 0;
  let broken = false;
  worker.onmessage = (event) => {
    const { number, result, error } = event.data;
    const answer = waiting.get(number);
    waiting.delete(number);
    if (error === undefined) answer.resolve(result);
    else answer.reject(new Error(error));
  };
  // A worker that would not start leaves its checks to the page.
  worker.onerror = (event) => {
    event.preventDefault();
    broken = true;
    for (const answer of waiting.values()) {
      inPage.check(answer.bytes, answer.name).then(answer.resolve, answer.reject);
    }
    waiting.clear();
  };
  return {
    async check(bytes, name) {
      const module = await wasm;
      if (broken) return inPage.check(bytes, name);
      const number = ++next;
      return new Promise((resolve, reject) => {
        waiting.set(number, { resolve, reject, bytes, name });
        worker.postMessage({ number, wasm: module, bytes, name });
      });
    },
  };
}
