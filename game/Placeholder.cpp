// Defines one zero-valued global with external linkage, so no other source linked with it may
// define the same name.
int placeholder_game = 0;
