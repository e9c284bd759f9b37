#pragma once

#include <memory>
#include <string>

namespace tw {

class Sprite;

// Reads a sprite file (docs/sprite-files.md) into a new sprite, without its label; null
// after a refusal, reported as refuseSprite() does.
std::unique_ptr<Sprite> readSpriteFile(const std::string& filename);

// Reports why a sprite file is refused, to standard output and to the log at level 1 as
// one text: the loader's message ("\tERROR\t: ResourceManager.loadSprite() - " and the
// cause), then a line that names the file and, after `where`, the line of it or what
// kept the file from being read: `\t\t  (file "sprites/a-spr.txt", line 7)` for a
// `where` of ", line 7", `\t\t  (file "a-spr.txt": No such file or directory)`.
void refuseSprite(const std::string& cause, const std::string& filename, const std::string& where);

}  // namespace tw
