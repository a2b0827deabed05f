// Finding the zonecheck program that the setting zonecheck.path names, before the language
// client tries to start it: its own failure says only that the server could not start.
const { execFile } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function isExecutableFile(file, platform) {
  try {
    if (!fs.statSync(file).isFile()) return false;
    if (platform !== 'win32') fs.accessSync(file, fs.constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// True when the setting is a path (it has a folder in it) rather than a name to look up on PATH.
function namesAPath(setting) {
  return setting.includes('/') || setting.includes('\\') || setting.startsWith('~');
}

// The program's file for the setting (default "zonecheck"): a path as given, "~/" for the home
// folder and a relative path from `folder` (the first workspace folder, if any); a bare name on
// PATH, with PATHEXT's endings on Windows. Returns { file } when found, else { where }: what
// was searched, in words for the message.
function findZonecheck(setting, { env = process.env, platform = process.platform, folder } = {}) {
  const name = (setting || '').trim() || 'zonecheck';
  const endings = platform === 'win32'
    ? ['', ...(env.PATHEXT || '.COM;.EXE;.BAT;.CMD').split(';').filter(Boolean)]
    : [''];
  const first = (candidates) => {
    for (const candidate of candidates)
      for (const ending of endings)
        if (isExecutableFile(candidate + ending, platform)) return candidate + ending;
    return undefined;
  };
  if (namesAPath(name)) {
    let file = name.startsWith('~') ? path.join(os.homedir(), name.slice(1)) : name;
    if (!path.isAbsolute(file) && folder) file = path.join(folder, file);
    const found = first([file]);
    return found ? { file: found } : { where: file };
  }
  const folders = (env.PATH || env.Path || '').split(path.delimiter).filter(Boolean);
  const found = first(folders.map((dir) => path.join(dir, name)));
  return found ? { file: found } : { where: `"${name}" on PATH` };
}

// Resolves to null when the program starts (`zonecheck --version`, whatever its status), or to
// the error that kept it from starting: an interpreter that is missing, a file that is no
// program. The language client's own word on that is only that it found no connection.
function startError(file) {
  return new Promise((resolve) => {
    execFile(file, ['--version'], { timeout: 10000, windowsHide: true }, (error) => {
      resolve(error && typeof error.code === 'string' && !error.killed ? error : null);
    });
  });
}

function notFoundMessage(where) {
  return `zonecheck not found at ${where}; set zonecheck.path`;
}

function cannotStartMessage(file, error) {
  const reason = error && error.message ? error.message : String(error);
  return `zonecheck at ${file} could not be started (${reason}); set zonecheck.path`;
}

module.exports = { findZonecheck, startError, notFoundMessage, cannotStartMessage };
