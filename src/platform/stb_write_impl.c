/* The stb PNG writer, compiled once, always with optimisation. The game never writes a picture:
 * the headless runner's pictures and the tests' picture files are made with it. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
