// "Follow this file": where the browser gives the page a handle on a file (Chrome, Edge), the
// file is read again whenever it changes on disk, so that the page follows an editor outside.

const FOLLOW_EVERY = 500;  // ms between looks at the file

class FileFollower {
  // `changed(bytes)` gets the file's bytes each time they change; `lost(error)` once the file
  // can be read no more, and the following stops.
  constructor(changed, lost) {
    Object.assign(this, { changed, lost });
    this.handle = null;
    this.timer = 0;
  }

  static available() {
    return typeof window.showOpenFilePicker === 'function';
  }

  // Follows the file of `handle`, whose bytes are now `bytes`.
  follow(handle, bytes) {
    this.stop();
    this.handle = handle;
    this.bytes = bytes;
    this.stamp = null;
    const look = async () => {
      if (this.handle !== handle) return;
      try {
        const file = await handle.getFile();
        const stamp = file.lastModified + ':' + file.size;
        if (stamp !== this.stamp) {
          this.stamp = stamp;
          const now = new Uint8Array(await file.arrayBuffer());
          if (this.handle === handle && !sameBytes(now, this.bytes)) {
            this.bytes = now;
            this.changed(now);
          }
        }
      } catch (error) {
        if (this.handle !== handle) return;
        this.stop();
        this.lost(error);
        return;
      }
      if (this.handle === handle) this.timer = setTimeout(look, FOLLOW_EVERY);
    };
    look();
  }

  following() { return this.handle !== null; }

  stop() {
    clearTimeout(this.timer);
    this.handle = null;
  }
}
