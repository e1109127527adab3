package com.kesaro.velmo;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity, loading the libraries this app ships.
 * SDL's Java glue runs the game's SDL_main from libmain.so on its own thread
 * and turns the activity's life cycle into SDL's application events.
 */
public class VelmoActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }
}
