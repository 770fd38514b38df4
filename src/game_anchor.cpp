// Keeps zv_game a valid library while subsystem folders are still empty.
namespace zv { int game_library_anchor = 0; }
