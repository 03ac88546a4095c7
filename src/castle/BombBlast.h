#pragma once

#include "engine/core/Component.h"

class BooleanManager;

// What a thrown bomb does on contact: the first fighting hero or follower it touches loses
// `damage` health, and so does the players' pool. One hit per bomb; it flies on until its
// thrower blows it up.
class BombBlast final : public engine::Component {
public:
    struct Settings {
        int damage = 15;
    };

    explicit BombBlast(const Settings& settings) : settings(settings) {}

    const Settings settings;

    bool Spent() const { return _spent; }

protected:
    // At creation: the shared pools.
    void Created() override;
    // A unit entered the bomb's trigger.
    void TriggerEntered(engine::Collider& other) override;

private:
    BooleanManager* _managerBool = nullptr;
    bool _spent = false;
};
