/* An empty SDL window, started and measured beside featherdash: what any SDL program with a window
   costs before it does anything of its own. With --fullscreen it covers the screen as featherdash
   does and draws itself black once, which is what a full-screen window pays for its pixels (a
   screen-sized picture shared with the X server) and for the window manager's answer. */
#include <SDL.h>

#include <string.h>

int main(int argc, char** argv) {
  const int fullscreen = argc > 1 && strcmp(argv[1], "--fullscreen") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  /* The window's own pixels, as featherdash has them, not a GPU renderer behind them. */
  if (fullscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("Bare SDL window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                        fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!window) return 1;
  if (fullscreen) {
    SDL_Surface* pixels = SDL_GetWindowSurface(window);
    if (!pixels) return 1;
    SDL_FillRect(pixels, NULL, SDL_MapRGB(pixels->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
  }
  SDL_Event e;
  while (SDL_WaitEvent(&e))
    if (e.type == SDL_QUIT) break;
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
