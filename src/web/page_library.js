// The functions that src/platform/web_page.h declares, for emcc's --js-library. Each hands its
// work to the page object that the page gives the module as Module.page. Only the emulator is
// built with ASYNCIFY, so only it can wait; zonecheck reads nothing but its zone file.
mergeInto(LibraryManager.library, {
  quorbuilder_page_write: function (fd, bytes, size) {
    Module['page'].write(fd, HEAPU8.slice(bytes, bytes + size));
  },

  quorbuilder_page_read: function (into, size) {
#if ASYNCIFY
    return Asyncify.handleAsync(async function () {
      var bytes = await Module['page'].read(size);
      HEAPU8.set(bytes, into);  // after the wait: memory may have grown meanwhile
      return bytes.length;
    });
#else
    return 0;
#endif
  },

  quorbuilder_page_input_waiting: function () {
    return Module['page'].inputWaiting() ? 1 : 0;
  },

  quorbuilder_page_wait_for_key: function () {
#if ASYNCIFY
    return Asyncify.handleAsync(function () {
      return Module['page'].waitForKey();
    });
#endif
  },

  quorbuilder_page_open_file: function (path) {
#if ASYNCIFY
    return Asyncify.handleAsync(function () {
      return Module['page'].openFile(UTF8ToString(path), FS);
    });
#endif
  },
});
