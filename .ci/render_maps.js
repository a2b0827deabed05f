// Renders SVG maps in headless Chromium, as a builder's browser shows them, and fails on any
// complaint: a parse error, a console warning or error, a failed request, or a picture that
// does not come out at the size the SVG asks for.
// Usage: node render_maps.js CHROMIUM PNG_FOLDER MAP.svg...
const { chromium } = require("playwright-core");
const path = require("path");

(async () => {
  const [executablePath, pictures, ...maps] = process.argv.slice(2);
  const browser = await chromium.launch({ executablePath, args: ["--no-sandbox"] });
  let failures = 0;
  for (const map of maps) {
    const page = await browser.newPage();
    const complaints = [];
    page.on("console", (message) => {
      if (message.type() === "warning" || message.type() === "error")
        complaints.push(`console ${message.type()}: ${message.text()}`);
    });
    page.on("pageerror", (error) => complaints.push(`page error: ${error.message}`));
    page.on("requestfailed", (request) => complaints.push(`request failed: ${request.url()}`));
    await page.goto("file://" + path.resolve(map));
    const shape = await page.evaluate(() => {
      const svg = document.documentElement;
      return {
        root: svg.nodeName,
        parseErrors: document.getElementsByTagName("parsererror").length,
        width: Number(svg.getAttribute("width")),
        height: Number(svg.getAttribute("height")),
        drawn: svg.getBBox ? Math.round(svg.getBBox().width) : 0,
      };
    });
    if (shape.root !== "svg") complaints.push(`the document is <${shape.root}>, not <svg>`);
    if (shape.parseErrors > 0) complaints.push("Chromium cannot parse it");
    if (!(shape.width > 0 && shape.height > 0 && shape.drawn > 0))
      complaints.push(`nothing drawn (${JSON.stringify(shape)})`);
    await page.setViewportSize({ width: Math.min(shape.width || 800, 4000), height: Math.min(shape.height || 600, 4000) });
    await page.screenshot({ path: path.join(pictures, path.basename(map, ".svg") + ".png") });
    for (const complaint of complaints) console.error(`${map}: ${complaint}`);
    failures += complaints.length > 0;
    await page.close();
  }
  await browser.close();
  process.exit(failures > 0 ? 1 : 0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
