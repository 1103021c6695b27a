/* The baseline of bench/startup.sh: what any SDL program pays from exec to
 * its first frame, linked with SDL alone, with the game's window size and
 * software renderer. It writes the same line as the game's first present
 * (BLUFF_TABLE_LOG_PRESENTS) and quits. */
#include <SDL2/SDL.h>
#include <stdio.h>
#include <sys/time.h>

int main(void) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : NULL;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 20, 90, 50, 255);
  SDL_RenderClear(renderer);
  SDL_ShowWindow(window);
  SDL_RenderPresent(renderer);
  struct timeval now;
  gettimeofday(&now, NULL);
  fprintf(stderr, "present 1 wall_ms=%lld\n", (long long)now.tv_sec * 1000 + now.tv_usec / 1000);
  fflush(stderr);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
