/* shotcheck WIDTH HEIGHT < SCREENSHOT.ppm: checks that a screenshot (binary PPM) shows one picture
   of WIDTH x HEIGHT scaled by a whole number, centred on black: the black rows above it as many
   as below, the black columns left as many as right (one more on one side where the space is
   odd), and nothing but black outside it, such as rows left over from an earlier frame. */
#include <stdio.h>
#include <stdlib.h>

static int number(FILE* in) {
  int c = fgetc(in);
  for (;;) {
    while (c == ' ' || c == '\n' || c == '\r' || c == '\t') c = fgetc(in);
    if (c != '#') break;
    while (c != '\n' && c != EOF) c = fgetc(in);
  }
  int v = 0, digits = 0;
  while (c >= '0' && c <= '9' && v < 100000) {
    v = v * 10 + (c - '0');
    ++digits;
    c = fgetc(in);
  }
  return digits ? v : -1;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: shotcheck WIDTH HEIGHT < SCREENSHOT.ppm\n");
    return 2;
  }
  const int want_w = atoi(argv[1]), want_h = atoi(argv[2]);
  if (fgetc(stdin) != 'P' || fgetc(stdin) != '6') {
    fprintf(stderr, "shotcheck: not a binary PPM\n");
    return 2;
  }
  const int w = number(stdin), h = number(stdin), maxval = number(stdin);
  if (w <= 0 || h <= 0 || maxval != 255 || want_w <= 0 || want_h <= 0) {
    fprintf(stderr, "shotcheck: unsupported picture\n");
    return 2;
  }
  unsigned char* px = malloc((size_t)w * (size_t)h * 3);
  if (!px || fread(px, 3, (size_t)w * (size_t)h, stdin) != (size_t)w * (size_t)h) {
    fprintf(stderr, "shotcheck: picture cut short\n");
    return 2;
  }
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = px + ((size_t)y * (size_t)w + (size_t)x) * 3;
      if (p[0] | p[1] | p[2]) {
        if (x < left) left = x;
        if (x > right) right = x;
        if (y < top) top = y;
        if (y > bottom) bottom = y;
      }
    }
  free(px);
  if (right < 0) {
    printf("shotcheck: the screen is black\n");
    return 1;
  }
  const int pw = right - left + 1, ph = bottom - top + 1;
  const int above = top, below = h - 1 - bottom, before = left, after = w - 1 - right;
  printf("shotcheck: picture %dx%d at (%d,%d); black rows above %d, below %d; columns left %d, right %d\n", pw, ph,
         left, top, above, below, before, after);
  int ok = 1;
  if (pw % want_w != 0 || ph % want_h != 0 || pw / want_w != ph / want_h) {
    printf("shotcheck: not %dx%d scaled by a whole number\n", want_w, want_h);
    ok = 0;
  }
  if (abs(above - below) > 1 || abs(before - after) > 1) {
    printf("shotcheck: not centred\n");
    ok = 0;
  }
  return ok ? 0 : 1;
}
