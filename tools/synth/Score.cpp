/*
 * Turns the text of one part into notes timed in ticks. Score::parse first unrolls the bracketed
 * repeats in a copy of the text, then walks the flat result once from left to right, carrying the
 * position, the length in force and the last pitches from token to token. The small readers take
 * an index by reference and move it only when they succeed. Every error leaves through
 * Score::fail, which empties the score, so a caller never sees half a part.
 */
#include "Score.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace synth {

namespace {

// Equal temperament from A4 = 440 Hz, written out so no pow() is involved; other
// octaves are exact doublings and halvings of these.
const double OCTAVE_FOUR[12] = {
    261.6255653005986, 277.1826309768721, 293.6647679174076, 311.1269837220809, 329.6275569128699,
    349.2282314330039, 369.9944227116344, 391.9954359817493, 415.3046975799451, 440.0,
    466.1637615180899, 493.8833012561241,
};

int semitoneOf(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

// The most characters one repeat may unroll to, counting the spaces added round each copy.
const size_t MAX_EXPANDED = 1 << 20;

// The cast matters: std::isdigit is undefined for a negative char, which a byte outside ASCII can
// be.
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A note name at text[at], such as "F#5"; moves at past it.
bool readPitch(const std::string& text, size_t& at, double& hz) {
    size_t i = at;
    if (i >= text.size() || semitoneOf(text[i]) < 0) {
        return false;
    }
    int semitone = semitoneOf(text[i++]);
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        semitone += text[i++] == '#' ? 1 : -1;
    }
    // The octave is a single digit, so in "C10" the 0 is left over and refused as the next token.
    if (i >= text.size() || !isDigit(text[i])) {
        return false;
    }
    int octave = text[i++] - '0';
    // An accidental can cross the octave: Cb4 gives -1 and becomes semitone 11 of octave 3, while
    // B#4 gives 12 and becomes semitone 0 of octave 5.
    if (semitone < 0) {
        semitone += 12;
        --octave;
    } else if (semitone >= 12) {
        semitone -= 12;
        ++octave;
    }
    // Scaling by a power of two is exact, so A5 is 440 * 2 = 880 Hz on every build.
    hz = std::ldexp(OCTAVE_FOUR[semitone], octave - 4);
    at = i;
    return true;
}

// A note, or a chord of notes in round brackets, at text[at]; moves at past it.
bool readPitches(const std::string& text, size_t& at, std::vector<double>& pitches) {
    double hz = 0.0;
    if (text[at] != '(') {
        if (!readPitch(text, at, hz)) {
            return false;
        }
        pitches.push_back(hz);
        return true;
    }
    size_t i = at + 1;
    while (i < text.size() && text[i] != ')') {
        if (std::isspace(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
        } else if (readPitch(text, i, hz)) {
            pitches.push_back(hz);
        } else {
            return false;
        }
    }
    // The text ended before the closing bracket, or the chord is "()". An empty chord must fail,
    // as a note without pitches means a drum hit.
    if (i >= text.size() || pitches.empty()) {
        return false;
    }
    at = i + 1;
    return true;
}

// A length at text[at], such as "/8." ; moves at past it.
bool readLength(const std::string& text, size_t& at, long long& ticks) {
    size_t i = at + 1;
    long long division = 0;
    // Stopping once division reaches 100 keeps a long run of digits from overflowing. A slash
    // without digits leaves 0, which the check below refuses before it can divide.
    while (i < text.size() && isDigit(text[i]) && division < 100) {
        division = division * 10 + (text[i++] - '0');
    }
    if (division != 1 && division != 2 && division != 4 && division != 8 && division != 16 &&
        division != 32) {
        return false;
    }
    // A whole note is 192 ticks, so /8 is 24, /8. is 36 and /8t is 16. Even /32 stays whole: 6,
    // dotted 9, triplet 4.
    ticks = 4 * Score::TICKS_PER_BEAT / division;
    if (i < text.size() && text[i] == '.') {
        ticks = ticks * 3 / 2;
        ++i;
    } else if (i < text.size() && text[i] == 't') {
        ticks = ticks * 2 / 3;
        ++i;
    }
    at = i;
    return true;
}

// Replaces every "[ ... ]n" by n copies of what is inside, innermost first. On a
// bracket without its partner or a count out of range, stray is where it is.
bool expandRepeats(std::string& text, size_t& stray) {
    for (;;) {
        const size_t close = text.find(']');
        if (close == std::string::npos) {
            stray = text.find('[');
            return stray == std::string::npos;
        }
        // The last opening bracket before the first closing one makes an innermost pair. Each pass
        // removes one pair, so the loop ends.
        const size_t open = text.rfind('[', close);
        size_t end = close + 1;
        long long count = 0;
        while (end < text.size() && isDigit(text[end]) && count < 100) {
            count = count * 10 + (text[end++] - '0');
        }
        // Only a missing count means 2; a written 0 has moved end and is refused below.
        if (end == close + 1) {
            count = 2;
        }
        if (open == std::string::npos || count < 1 || count > 64) {
            stray = close;
            return false;
        }
        // The spaces keep a copy from joining its neighbours: in "[C4]2/8" the "/8" stands alone
        // and is refused, not taken as the last note's length.
        const std::string inside = " " + text.substr(open + 1, close - open - 1) + " ";
        // Nested repeats multiply; a tune never comes near this.
        if (inside.size() * count > MAX_EXPANDED) {
            stray = open;
            return false;
        }
        std::string copies;
        for (long long i = 0; i < count; ++i) {
            copies += inside;
        }
        text.replace(open, end - open, copies);
    }
}

}  // namespace

int Score::parse(const std::string& notation, int beats_per_bar) {
    notes.clear();
    length = 0;
    if (beats_per_bar < 1) {
        return fail("no beats in a bar", notation, 0);
    }
    std::string text = notation;
    size_t stray = 0;
    if (!expandRepeats(text, stray)) {
        // Passes the partly unrolled text, since stray is an index into that and not into
        // notation.
        return fail("unmatched bracket or bad repeat count", text, stray);
    }
    const long long bar = beats_per_bar * TICKS_PER_BEAT;
    // A quarter note until the first written length. It lives outside the loop, so a length given
    // to a rest or a hold also carries on to later notes.
    long long duration = TICKS_PER_BEAT;
    long long position = 0;
    // What "*" repeats, and whether "~" has a sounding note right before it.
    std::vector<double> previous;
    bool has_previous = false;
    bool can_hold = false;
    size_t i = 0;
    while (i < text.size()) {
        const size_t at = i;
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            ++i;
            continue;
        }
        if (c == '|') {
            // With 4 beats a bar is 192 ticks, so a line after three quarter notes, at 144, fails.
            if (position % bar != 0) {
                return fail("bar line inside a bar", text, at);
            }
            ++i;
            continue;
        }
        bool rest = false;
        bool hold = false;
        std::vector<double> pitches;
        if (c == 'r' || c == 'x') {
            rest = c == 'r';
            ++i;
        } else if (c == '~' || c == '*') {
            // A rest ends what "~" could hold but not what "*" repeats, so "C4 r *" is fine and
            // "C4 r ~" is an error.
            if (c == '~' ? !can_hold : !has_previous) {
                return fail(c == '~' ? "nothing to hold" : "nothing to repeat", text, at);
            }
            hold = c == '~';
            pitches = previous;
            ++i;
        } else if (!readPitches(text, i, pitches)) {
            return fail("not a note or a chord", text, at);
        }
        if (i < text.size() && text[i] == '/' && !readLength(text, i, duration)) {
            return fail("not a length", text, at);
        }
        if (hold) {
            // can_hold is true only once a note has been added, so back() exists. "C4/4 ~/8" makes
            // one note of 48 + 24 = 72 ticks.
            notes.back().length += duration;
        } else if (!rest) {
            notes.push_back({position, duration, pitches});
            previous = pitches;
            has_previous = true;
        }
        can_hold = !rest;
        position += duration;
    }
    length = position;
    return 0;
}

// An index past the text, std::string::npos included, is reported as "the end". Returns -1 so that
// parse can return the call itself.
int Score::fail(const std::string& cause, const std::string& text, size_t at) {
    const std::string near = at < text.size() ? text.substr(at, 16) : std::string("the end");
    std::fprintf(stderr, "ERROR in Score.parse(): %s at \"%s\".\n", cause.c_str(), near.c_str());
    notes.clear();
    length = 0;
    return -1;
}

}  // namespace synth
