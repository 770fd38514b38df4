// Ends one expansion of the asset catalogue's rows: drops the row macros so the next expansion can
// define its own. Included after every #include of content/asset_catalogue.def (no include guard:
// it is meant to be included again and again).
#undef ZV_CALL
#undef ZV_SKIP
#undef ZV_WHOLE
#undef ZV_CELLS
#undef ZV_GRAB
#undef ZV_SURFACE
#undef ZV_PIXELS
#undef ZV_SOUND
#undef ZV_MUSIC
#undef ZV_FIELD_WHOLE
#undef ZV_FIELD_GRAB
