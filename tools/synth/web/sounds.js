// The game's sounds, rendered in the page as it loads (a --pre-js of the game): one
// worker a sound renders it with the synthesizer while the game's code and data come
// in, and the files are in sounds/ of the file system before the game starts, where it
// and the audio back end read them as the native program reads its own.
(function() {
  // As many workers as the game has sounds; a sound beyond them gets one more.
  var AT_ONCE = 6;
  var files = {};
  var count = -1;
  var started = 0;
  var failure = null;
  var done;
  var finished = new Promise(function(resolve) { done = resolve; });

  function start() {
    var index = started++;
    var worker = new Worker('sounds-worker.js');
    worker.onmessage = function(message) {
      worker.terminate();
      var answer = message.data;
      if (answer.error) {
        failure = answer.error;
        done();
        return;
      }
      count = answer.count;
      if (answer.name) {
        files[answer.name] = answer.bytes;
      }
      while (started < count) {
        start();
      }
      if (Object.keys(files).length === count) {
        done();
      }
    };
    worker.onerror = function(event) {
      failure = 'the sound worker failed: ' + event.message;
      done();
    };
    worker.postMessage(index);
  }
  for (var i = 0; i < AT_ONCE; i++) {
    start();
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], function() {
    addRunDependency('tw-sounds');
    finished.then(function() {
      if (failure) {
        // The game then reports each sound it cannot load, and plays silent.
        console.error('The sounds were not rendered: ' + failure);
      } else {
        FS.mkdirTree('/sounds');
        Object.keys(files).forEach(function(name) {
          FS.writeFile('/sounds/' + name + '.wav', files[name]);
        });
      }
      removeRunDependency('tw-sounds');
    });
  });
})();
