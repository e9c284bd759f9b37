// The page's side of the WebAudio back end (WebAudio.cpp): one AudioContext, a gain for
// the master volume, and per voice its buffer, its own gain and its runs. A run is one
// buffer source under a gain of its own for the fades, so that a run started over can
// fade out under the new one. Linked with --js-library.
mergeInto(LibraryManager.library, {
  $twAudio: {
    context: null,
    master: null,
    masterLevel: 1,
    voices: {},
    next: 1,
    // Seconds of a fade (AudioVoice::FADE_MILLISECONDS).
    fade: 0.02,
  },

  // False where the page has no WebAudio. Browsers let a page make sound only once the
  // player has pressed a key or clicked, so the context is made then: until it is, the
  // voices keep their state, and a track looping (the music) starts as the context
  // comes; a sound that was to play once meanwhile is not heard. The page is told as the
  // sound comes ("tallowick-sound" on the window).
  tw_audio_open__deps: ['$twAudio', '$twAudioRun'],
  tw_audio_open: function() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      return 0;
    }
    var types = ['keydown', 'mousedown', 'touchstart'];
    var wake = function() {
      types.forEach(function(type) {
        window.removeEventListener(type, wake, true);
      });
      var context = new Context();
      twAudio.context = context;
      twAudio.master = context.createGain();
      twAudio.master.gain.value = twAudio.masterLevel;
      twAudio.master.connect(context.destination);
      Object.keys(twAudio.voices).forEach(function(id) {
        var voice = twAudio.voices[id];
        voice.volume = context.createGain();
        voice.volume.gain.value = voice.level;
        voice.volume.connect(twAudio.master);
        if (voice.waiting) {
          voice.waiting = false;
          twAudioRun.start(voice, 0, false);
        }
      });
      window.dispatchEvent(new Event('tallowick-sound'));
    };
    types.forEach(function(type) {
      window.addEventListener(type, wake, true);
    });
    return 1;
  },

  tw_audio_master__deps: ['$twAudio'],
  tw_audio_master: function(percent) {
    twAudio.masterLevel = percent / 100;
    if (twAudio.context) {
      twAudio.master.gain.setValueAtTime(twAudio.masterLevel, twAudio.context.currentTime);
    }
  },

  // A voice of interleaved 16-bit samples, kept as one array of floats per channel; its
  // number, from 1.
  tw_audio_make_voice__deps: ['$twAudio'],
  tw_audio_make_voice: function(samples, sample_count, channels, rate) {
    var frames = Math.floor(sample_count / channels);
    var data = [];
    var first = samples >> 1;
    for (var c = 0; c < channels; c++) {
      var channel = new Float32Array(frames);
      for (var f = 0; f < frames; f++) {
        channel[f] = HEAP16[first + f * channels + c] / 32768;
      }
      data.push(channel);
    }
    var volume = null;
    if (twAudio.context) {
      volume = twAudio.context.createGain();
      volume.connect(twAudio.master);
    }
    var id = twAudio.next++;
    twAudio.voices[id] = {data: data, rate: rate, buffer: null, volume: volume, level: 1,
                          run: null, paused: null, loop: false, waiting: false};
    return id;
  },

  $twAudioRun__deps: ['$twAudio'],
  $twAudioRun: {
    // Starts a run at offset seconds into the buffer, fading in when fade_in.
    start: function(voice, offset, fade_in) {
      var context = twAudio.context;
      if (!voice.buffer) {
        voice.buffer = context.createBuffer(voice.data.length, voice.data[0].length, voice.rate);
        voice.data.forEach(function(channel, c) {
          voice.buffer.copyToChannel(channel, c);
        });
        voice.data = null;
      }
      var now = context.currentTime;
      var gain = context.createGain();
      gain.connect(voice.volume);
      var source = context.createBufferSource();
      source.buffer = voice.buffer;
      source.loop = voice.loop;
      source.connect(gain);
      if (fade_in) {
        gain.gain.setValueAtTime(0, now);
        gain.gain.linearRampToValueAtTime(1, now + twAudio.fade);
      }
      source.start(now, offset);
      var run = {source: source, gain: gain, began: now - offset, fading: false};
      source.onended = function() {
        gain.disconnect();
        if (voice.run === run) {
          voice.run = null;
        }
      };
      voice.run = run;
    },
    // Fades the run out and ends it; the seconds into the buffer where it was.
    end: function(voice) {
      var run = voice.run;
      voice.run = null;
      var context = twAudio.context;
      var now = context.currentTime;
      var duration = voice.buffer.duration;
      var at = now - run.began;
      at = voice.loop ? at % duration : Math.min(at, duration);
      if (!run.fading) {
        run.fading = true;
        run.gain.gain.cancelScheduledValues(now);
        run.gain.gain.setValueAtTime(run.gain.gain.value, now);
        run.gain.gain.linearRampToValueAtTime(0, now + twAudio.fade);
        run.source.stop(now + twAudio.fade);
      }
      return at;
    },
  },

  tw_audio_play__deps: ['$twAudio', '$twAudioRun'],
  tw_audio_play: function(id, loop) {
    var voice = twAudio.voices[id];
    if (!twAudio.context) {
      voice.loop = loop !== 0;
      voice.waiting = voice.loop;
      return;
    }
    if (voice.run) {
      twAudioRun.end(voice);
    }
    voice.paused = null;
    voice.loop = loop !== 0;
    twAudioRun.start(voice, 0, false);
  },

  tw_audio_stop__deps: ['$twAudio', '$twAudioRun'],
  tw_audio_stop: function(id) {
    var voice = twAudio.voices[id];
    voice.waiting = false;
    voice.paused = null;
    if (voice.run) {
      twAudioRun.end(voice);
    }
  },

  tw_audio_pause__deps: ['$twAudio', '$twAudioRun'],
  tw_audio_pause: function(id) {
    var voice = twAudio.voices[id];
    if (!twAudio.context) {
      if (voice.waiting) {
        voice.waiting = false;
        voice.paused = 0;
      }
      return;
    }
    if (voice.run) {
      voice.paused = twAudioRun.end(voice);
    }
  },

  tw_audio_resume__deps: ['$twAudio', '$twAudioRun'],
  tw_audio_resume: function(id) {
    var voice = twAudio.voices[id];
    if (!twAudio.context) {
      voice.waiting = voice.paused !== null;
      voice.paused = null;
      return;
    }
    if (voice.paused !== null) {
      var at = voice.paused;
      voice.paused = null;
      twAudioRun.start(voice, at, true);
    }
  },

  tw_audio_volume__deps: ['$twAudio'],
  tw_audio_volume: function(id, percent) {
    var voice = twAudio.voices[id];
    voice.level = percent / 100;
    if (voice.volume) {
      voice.volume.gain.setValueAtTime(voice.level, twAudio.context.currentTime);
    }
  },

  tw_audio_free__deps: ['$twAudio'],
  tw_audio_free: function(id) {
    var voice = twAudio.voices[id];
    if (voice.run) {
      voice.run.source.onended = null;
      voice.run.source.stop();
      voice.run.gain.disconnect();
    }
    if (voice.volume) {
      voice.volume.disconnect();
    }
    delete twAudio.voices[id];
  },
});
