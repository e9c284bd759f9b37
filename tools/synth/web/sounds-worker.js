// Renders one of the game's sounds, asked for by its index, with the synthesizer
// (worker.cpp, built as synth.js and synth.wasm), and answers with
// { count, name, bytes }, { count } alone when there is no such sound, or { error }.
'use strict';

var ready = new Promise(function(resolve) {
  self.Module = { onRuntimeInitialized: resolve };
});
importScripts('synth.js');

self.onmessage = function(message) {
  ready.then(function() {
    var index = message.data;
    var count = Module._tw_synth_count();
    if (index >= count) {
      self.postMessage({ count: count });
      return;
    }
    var address = Module._tw_synth_render(index);
    if (!address) {
      self.postMessage({ error: 'sound ' + index + ' of ' + count + ' does not render' });
      return;
    }
    var bytes = Module.HEAPU8.slice(address, address + Module._tw_synth_size());
    self.postMessage({ count: count, name: UTF8ToString(Module._tw_synth_name(index)), bytes: bytes },
                     [bytes.buffer]);
  });
};
