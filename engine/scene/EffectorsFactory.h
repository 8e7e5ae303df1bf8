#pragma once
// Makes effectors by the "type" of their room-file element. One factory is
// registered in the process-wide slot before any room is read and deleted at
// shutdown.
#include <string>

class TEffector;

class TBaseEffectorsFactory {
public:
    virtual ~TBaseEffectorsFactory() = default;
    virtual TEffector* Create(const std::string& type) = 0;
};

class TEffectorsFactory : public TBaseEffectorsFactory {
public:
    // A new effector owned by the caller for an exact, case-sensitive type
    // name ("" gives the base effector); null for any other name. Registers a
    // factory in the slot first when none is there.
    TEffector* Create(const std::string& type) override;
};

// The registered factory, null until set.
extern TEffectorsFactory* EffectorsFactory;
