// The page's side of the browser back ends: the canvas, the font and local storage.
// Linked with --js-library; every function is called from C++ (BrowserPage.h).
mergeInto(LibraryManager.library, {
  $twPage: {
    canvas: null,
    context: null,
    family: 'Tallowick',
    fontReady: false,
    // Set when the font has come in since the last frame: that frame is drawn whole.
    fontArrived: false,
  },

  // Makes a FontFace of the font file's bytes; false when the file is not there.
  tw_page_load_font__deps: ['$twPage'],
  tw_page_load_font: function(path) {
    var bytes;
    try {
      bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
      return 0;
    }
    var face = new FontFace(twPage.family, bytes);
    face.load().then(function(loaded) {
      document.fonts.add(loaded);
      twPage.fontReady = true;
      twPage.fontArrived = true;
    }, function(error) {
      console.error('The font does not load: ' + error);
    });
    return 1;
  },

  // Sizes the canvas's backing store to the device pixels it covers; false without one.
  tw_page_fit_canvas__deps: ['$twPage'],
  tw_page_fit_canvas: function(width_out, height_out) {
    var canvas = twPage.canvas || document.getElementById('canvas');
    if (!canvas) {
      return 0;
    }
    twPage.canvas = canvas;
    var ratio = window.devicePixelRatio || 1;
    var box = canvas.getBoundingClientRect();
    var width = Math.max(1, Math.round(box.width * ratio));
    var height = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    twPage.context = canvas.getContext('2d', {alpha: false});
    HEAP32[width_out >> 2] = width;
    HEAP32[height_out >> 2] = height;
    return 1;
  },

  // Whether the font came in since this was last asked.
  tw_page_font_arrived__deps: ['$twPage'],
  tw_page_font_arrived: function() {
    var arrived = twPage.fontArrived;
    twPage.fontArrived = false;
    return arrived ? 1 : 0;
  },

  // Blackens the rectangles (4 floats each: left, top, right, bottom in canvas pixels),
  // or the whole canvas when there are none, and draws the glyphs (page::Glyph) within
  // them in order, each over its cell's black background.
  tw_page_draw__deps: ['$twPage'],
  tw_page_draw: function(rects, rect_count, glyphs, glyph_count, size, cell_width, cell_height) {
    var context = twPage.context;
    if (!context) {
      return;
    }
    context.save();
    if (rect_count > 0) {
      context.beginPath();
      for (var i = 0; i < rect_count; i++) {
        var r = (rects >> 2) + 4 * i;
        var left = HEAPF32[r], top = HEAPF32[r + 1];
        context.rect(left, top, HEAPF32[r + 2] - left, HEAPF32[r + 3] - top);
      }
      context.clip();
    }
    context.fillStyle = '#000000';
    context.fillRect(0, 0, twPage.canvas.width, twPage.canvas.height);
    if (twPage.fontReady) {
      context.font = 'bold ' + size + 'px ' + twPage.family;
      context.textBaseline = 'alphabetic';
      for (var g = 0; g < glyph_count; g++) {
        var at = (glyphs >> 2) + 4 * g;
        var x = HEAPF32[at], y = HEAPF32[at + 1];
        var x0 = Math.round(x), y0 = Math.round(y);
        context.fillStyle = '#000000';
        context.fillRect(x0, y0, Math.round(x + cell_width) - x0, Math.round(y + cell_height) - y0);
        var ch = HEAP32[at + 2];
        if (ch > 32 && ch < 127) {
          context.fillStyle = '#' + (0x1000000 + HEAP32[at + 3]).toString(16).substring(1);
          context.fillText(String.fromCharCode(ch), x, y + size);
        }
      }
    }
    context.restore();
  },

  // The page's query as command-line words, one a line: ?play=demos/a.demo&fast gives
  // --play, demos/a.demo and --fast. Freed by the caller.
  tw_page_arguments: function() {
    var words = [];
    new URLSearchParams(window.location.search).forEach(function(value, name) {
      words.push('--' + name);
      if (value !== '') {
        words.push(value);
      }
    });
    return allocateUTF8(words.join('\n'));
  },

  // The files under the folder as local storage keeps them, by their paths: written back
  // into the file system before the game reads them. They are stored again as the page
  // is left or hidden, so that what the last second wrote is kept too.
  tw_page_restore_files__deps: ['$twFiles'],
  tw_page_restore_files: function(folder) {
    var root = UTF8ToString(folder);
    var prefix = 'tallowick:' + root + '/';
    var store = function() {
      twFiles.store(root);
    };
    window.addEventListener('pagehide', store);
    document.addEventListener('visibilitychange', function() {
      if (document.hidden) {
        store();
      }
    });
    for (var i = 0; i < localStorage.length; i++) {
      var key = localStorage.key(i);
      if (key.indexOf(prefix) !== 0) {
        continue;
      }
      var path = key.substring('tallowick:'.length);
      var text = localStorage.getItem(key);
      var bytes = new Uint8Array(text.length);
      for (var c = 0; c < text.length; c++) {
        bytes[c] = text.charCodeAt(c);
      }
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes);
    }
  },

  // Every file under the folder into local storage, one byte a character; keys of files
  // gone are removed.
  $twFiles: {
    store: function(root) {
      var found = {};
      var walk = function(path) {
        var names;
        try {
          names = FS.readdir(path);
        } catch (e) {
          return;
        }
        names.forEach(function(name) {
          if (name === '.' || name === '..') {
            return;
          }
          var child = path + '/' + name;
          var mode = FS.stat(child).mode;
          if (FS.isDir(mode)) {
            walk(child);
          } else if (FS.isFile(mode)) {
            var bytes = FS.readFile(child);
            var text = '';
            for (var b = 0; b < bytes.length; b++) {
              text += String.fromCharCode(bytes[b]);
            }
            found['tallowick:' + child] = text;
          }
        });
      };
      walk(root);
      var prefix = 'tallowick:' + root + '/';
      try {
        for (var i = localStorage.length - 1; i >= 0; i--) {
          var key = localStorage.key(i);
          if (key.indexOf(prefix) === 0 && !(key in found)) {
            localStorage.removeItem(key);
          }
        }
        Object.keys(found).forEach(function(key) {
          if (localStorage.getItem(key) !== found[key]) {
            localStorage.setItem(key, found[key]);
          }
        });
      } catch (e) {
        console.warn('Local storage refuses the game\'s files: ' + e);
      }
    },
  },

  tw_page_store_files__deps: ['$twFiles'],
  tw_page_store_files: function(folder) {
    twFiles.store(UTF8ToString(folder));
  },

  // The canvas fullscreen, or the page out of fullscreen when it is.
  tw_page_switch_fullscreen__deps: ['$twPage'],
  tw_page_switch_fullscreen: function() {
    var refused = function(error) {
      console.warn('The browser keeps its fullscreen as it is: ' + error);
    };
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(refused);
      return;
    }
    var canvas = twPage.canvas || document.getElementById('canvas');
    if (canvas && canvas.requestFullscreen) {
      canvas.requestFullscreen().catch(refused);
    }
  },

  // A line of text over the page, in place of the one there (the loading message).
  tw_page_status: function(text) {
    var status = document.getElementById('status');
    if (!status) {
      status = document.createElement('div');
      status.id = 'status';
      document.body.appendChild(status);
    }
    status.textContent = UTF8ToString(text);
  },

  // A frame's script time, for Module.onFrameStepped when the page (the browser
  // benchmark) sets one.
  tw_page_frame_stepped: function(milliseconds) {
    if (Module['onFrameStepped']) {
      Module['onFrameStepped'](milliseconds);
    }
  },

  // Offers the text as a download of that name.
  tw_page_download: function(name, text) {
    var blob = new Blob([UTF8ToString(text)], {type: 'text/plain'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
  },
});
