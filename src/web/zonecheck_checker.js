// Where zonecheck runs for the page: a worker of its own, made of zonecheck's JavaScript and
// zonecheck_runner.js, so that the walk never waits for it; the page itself where the browser
// gives no worker.

// Runs `source` in the page as a script of its own, once; resolves when it has run.
function runInPage(source) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    script.onload = () => resolve();
    script.onerror = () => reject(new Error('zonecheck would not start in the page'));
    document.head.appendChild(script);
  });
}

// A checker whose check(bytes, name) gives what checkZoneBytes() gives, from zonecheck's
// compiled `wasm` (a promise); `workerSource` (a promise too) is the worker's script.
function startChecker(wasm, workerSource) {
  let inPageReady = null;
  const inPage = {
    async check(bytes, name) {
      inPageReady = inPageReady || workerSource.then(runInPage);
      await inPageReady;
      return checkZoneBytes(await wasm, bytes, name);  // from the script just run
    },
  };
  const waiting = new Map();
  let next = 0;
  let broken = false;
  // A worker that would not start leaves its checks to the page.
  const giveUp = () => {
    broken = true;
    for (const answer of waiting.values()) {
      inPage.check(answer.bytes, answer.name).then(answer.resolve, answer.reject);
    }
    waiting.clear();
  };
  const worker = workerSource.then((source) => {
    let started;
    try {
      started = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    } catch (error) {
      giveUp();
      return null;
    }
    started.onmessage = (event) => {
      const { number, result, error } = event.data;
      const answer = waiting.get(number);
      waiting.delete(number);
      if (error === undefined) answer.resolve(result);
      else answer.reject(new Error(error));
    };
    started.onerror = (event) => {
      event.preventDefault();
      giveUp();
    };
    return started;
  });
  return {
    async check(bytes, name) {
      const module = await wasm;
      const running = await worker;
      if (broken || !running) return inPage.check(bytes, name);
      const number = ++next;
      return new Promise((resolve, reject) => {
        waiting.set(number, { resolve, reject, bytes, name });
        running.postMessage({ number, wasm: module, bytes, name });
      });
    },
  };
}
