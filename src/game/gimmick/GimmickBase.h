#pragma once
// What a gimmick that holds something beyond its bodies gives back when the
// stage lets it go (a mushroom its touch listener). The bodies themselves go
// with the stage world.

class KSWorld;

class GimmickBase {
public:
    virtual ~GimmickBase() = default;
    virtual void destroy(KSWorld& world) = 0;
};
