/* The cheapest frame a game on SDL's software renderer could show: an
   unchanging window cleared and presented at 60 Hz. The perf tour measures it
   beside the game, for a ratio that holds across machines.
     plain_present WIDTH HEIGHT */
#include <SDL.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    const int w = argc > 2 ? atoi(argv[1]) : 1366;
    const int h = argc > 2 ? atoi(argv[2]) : 768;
    /* As the game does without a GPU: the window's own surface, no GL. */
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("plain", 0, 0, w, h, SDL_WINDOW_FULLSCREEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : NULL;
    if (!renderer)
        return 1;
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT)
                return 0;
        }
        const Uint32 start = SDL_GetTicks();
        SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        const Uint32 spent = SDL_GetTicks() - start;
        if (spent < 16)
            SDL_Delay(16 - spent);
    }
}
