#pragma once
// Every section of --dump-state that shows the game: the app adds the makers once, before the
// first scene is built, and each game object that offers itself (sp::StateDump::offer) gets its
// sections from here. The game's folders never name a section of their own.
namespace diagnostics {

void addDumpSections();

}  // namespace diagnostics
