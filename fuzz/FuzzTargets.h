#pragma once

#include <cstddef>
#include <cstdint>

// The engine's readers of outside files, each fed one file's bytes. A reader may reject
// the bytes; it must neither crash nor break its promises, and each target aborts when
// one is broken. The libFuzzer entries call them, and so does the regression test that
// replays every input a fuzzer ever broke the engine with.

// The input file lives in the temporary folder, one per process. Call once before the
// first target.
void prepareFuzzing();

// ResourceManager::loadSprite.
int fuzzSprite(const uint8_t* data, size_t size);
// Sound::load, then playing it once.
int fuzzSound(const uint8_t* data, size_t size);
// Music::load, then starting and stopping the stream.
int fuzzMusic(const uint8_t* data, size_t size);
// The font as the display manager takes it: loaded, then every narrow character's
// glyph rasterised by the character batch. Needs an X display.
int fuzzFont(const uint8_t* data, size_t size);
// Demo::read from a stream; what it reads must write back to lines that read the same.
int fuzzDemo(const uint8_t* data, size_t size);
// BestScore::use on the file, beside BestScore::parse on its text.
int fuzzBestScore(const uint8_t* data, size_t size);
