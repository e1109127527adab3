/*
 * Gives each kind of physics body its own number, so that a contact callback handed two bodies in
 * either order can tell which is which.
 */
#pragma once
// Body kinds: the `id` of a body tag (UserData), by which contact callbacks
// recognise the bodies they are given.

class ID {
public:
    ID() = delete;

    // Zero is a real kind here, so it cannot also stand for a body without one.
    static constexpr unsigned FROG = 0;
    // Moving bars and their end discs carry this id too, so a test for WALL matches them as well.
    static constexpr unsigned WALL = 10;
    static constexpr unsigned KINOKO = 100;
    static constexpr unsigned PUSHER = 101;
    static constexpr unsigned BOX = 110;
    static constexpr unsigned TSUKUSHI = 120;
    static constexpr unsigned BALL = 125;
    static constexpr unsigned CHAINBALL = 140;
    static constexpr unsigned CHAINBALL_ROPE = 141;
    static constexpr unsigned RINGHOLE = 150;
    static constexpr unsigned RINGBALL = 160;
    static constexpr unsigned CHAINSAW = 170;
    static constexpr unsigned DUST = 180;
    static constexpr unsigned ROPE = 190;
    static constexpr unsigned WATER = 200;
    static constexpr unsigned WIND = 210;
    static constexpr unsigned SPRINGBAR = 220;
    static constexpr unsigned ATTACKER = 240;
    static constexpr unsigned ATTACKER_SENSOR = 241;
    static constexpr unsigned BOMB = 250;
    static constexpr unsigned BOMB_BRED = 251;
    static constexpr unsigned BOMB_SENSOR = 256;
};
