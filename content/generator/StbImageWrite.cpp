// The one translation unit that compiles the stb image writer. Its JPEG bit
// buffer shifts set bits into the sign of an int, whatever the picture, so
// the sanitizer build leaves the shift check out for this file alone.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
