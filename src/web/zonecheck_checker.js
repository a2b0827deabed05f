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

// A zonecheck whose ask(data) answers what answerFor() answers (zonecheck_runner.js), and
// whose check(bytes, name) gives what checkZoneBytes() gives, from zonecheck's compiled `wasm`
// (a promise); `workerSource` (a promise too) is the worker's script.
let inPageReady = null;  // the worker's script run in the page, once for every checker

function startChecker(wasm, workerSource) {
  const inPage = {
    async ask(data) {
      inPageReady = inPageReady || workerSource.then(runInPage);
      await inPageReady;
      return answerFor(await wasm, data);  // from the script just run
    },
  };
  const waiting = new Map();
  let next = 0;
  let broken = false;
  // A worker that would not start leaves its work to the page.
  const giveUp = () => {
    broken = true;
    for (const answer of waiting.values()) inPage.ask(answer.data).then(answer.resolve, answer.reject);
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
  const ask = async (data) => {
    const module = await wasm;
    const running = await worker;
    if (broken || !running) return inPage.ask(data);
    const number = ++next;
    return new Promise((resolve, reject) => {
      waiting.set(number, { resolve, reject, data });
      running.postMessage(Object.assign({ number, wasm: module }, data));
    });
  };
  return { ask, check: (bytes, name) => ask({ bytes, name }) };
}
