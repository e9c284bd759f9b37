// The page's side of the WebAudio back end (WebAudio.cpp): one AudioContext, a gain for
// the master volume, and per voice its buffer, its own gain and its runs. A run is one
// buffer source under a gain of its own for the fades, so that a run started over can
// fade out under the new one. Linked with --js-library.
mergeInto(LibraryManager.library, {
  $twAudio: {
    context: null,
    master: null,
    voices: {},
    next: 1,
    // Seconds of a fade (AudioVoice::FADE_MILLISECONDS).
    fade: 0.02,
  },

  // False where the page has no WebAudio. Browsers hold a new context suspended until
  // the player's first key or click: it resumes then, and what was started meanwhile
  // starts sounding. The page is told once it runs ("tallowick-sound" on the window).
  tw_audio_open__deps: ['$twAudio'],
  tw_audio_open: function() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      return 0;
    }
    var context = new Context();
    twAudio.context = context;
    twAudio.master = context.createGain();
    twAudio.master.connect(context.destination);
    var tell = function() {
      if (context.state === 'running') {
        window.dispatchEvent(new Event('tallowick-sound'));
      }
    };
    context.onstatechange = tell;
    var wake = function() {
      if (context.state !== 'running') {
        context.resume();
      }
    };
    ['keydown', 'mousedown', 'touchstart'].forEach(function(type) {
      window.addEventListener(type, wake, true);
    });
    tell();
    return context.sampleRate;
  },

  tw_audio_master__deps: ['$twAudio'],
  tw_audio_master: function(percent) {
    var master = twAudio.master;
    master.gain.setValueAtTime(percent / 100, twAudio.context.currentTime);
  },

  // A voice of interleaved 16-bit samples; 0 when the context refuses them.
  tw_audio_make_voice__deps: ['$twAudio'],
  tw_audio_make_voice: function(samples, sample_count, channels, rate) {
    var context = twAudio.context;
    var frames = Math.floor(sample_count / channels);
    var buffer;
    try {
      buffer = context.createBuffer(channels, frames, rate);
    } catch (e) {
      return 0;
    }
    var first = samples >> 1;
    for (var c = 0; c < channels; c++) {
      var data = buffer.getChannelData(c);
      for (var f = 0; f < frames; f++) {
        data[f] = HEAP16[first + f * channels + c] / 32768;
      }
    }
    var volume = context.createGain();
    volume.connect(twAudio.master);
    var id = twAudio.next++;
    twAudio.voices[id] = {buffer: buffer, volume: volume, run: null, paused: null, loop: false};
    return id;
  },

  $twAudioRun__deps: ['$twAudio'],
  $twAudioRun: {
    // Starts a run at offset seconds into the buffer, fading in when fade_in.
    start: function(voice, offset, fade_in) {
      var context = twAudio.context;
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
    voice.paused = null;
    if (voice.run) {
      twAudioRun.end(voice);
    }
  },

  tw_audio_pause__deps: ['$twAudio', '$twAudioRun'],
  tw_audio_pause: function(id) {
    var voice = twAudio.voices[id];
    if (voice.run) {
      voice.paused = twAudioRun.end(voice);
    }
  },

  tw_audio_resume__deps: ['$twAudio', '$twAudioRun'],
  tw_audio_resume: function(id) {
    var voice = twAudio.voices[id];
    if (voice.paused !== null) {
      var at = voice.paused;
      voice.paused = null;
      twAudioRun.start(voice, at, true);
    }
  },

  tw_audio_volume__deps: ['$twAudio'],
  tw_audio_volume: function(id, percent) {
    var voice = twAudio.voices[id];
    voice.volume.gain.setValueAtTime(percent / 100, twAudio.context.currentTime);
  },

  tw_audio_free__deps: ['$twAudio'],
  tw_audio_free: function(id) {
    var voice = twAudio.voices[id];
    if (voice.run) {
      voice.run.source.onended = null;
      voice.run.source.stop();
      voice.run.gain.disconnect();
    }
    voice.volume.disconnect();
    delete twAudio.voices[id];
  },
});
