#pragma once
// Makes scene objects by the "type" of their room-file "object" element. One
// factory is registered in the process-wide slot at start and deleted at
// shutdown; the space's object loader asks it for every element.
#include <string>

class TObject;

class TBaseObjectFactory {
public:
    virtual ~TBaseObjectFactory() = default;
    virtual TObject* Create(const std::string& type) = 0;
};

class TObjectFactory : public TBaseObjectFactory {
public:
    // A new object owned by the caller (see CreateSceneObject). Registers a
    // factory in the slot first when none is there.
    TObject* Create(const std::string& type) override;
};

// The type table: "" gives a plain TObject, an exact, case-sensitive type
// name its class, any other text null. The scene knows "" and "particle";
// the layers above add their makers at start-up.
TObject* CreateSceneObject(const std::string& type);

// Makes an object of a type it knows, null for any other type.
using TObjectMaker = TObject* (*)(const std::string& type);
// Makers are asked in the order they were added; adding one twice changes
// nothing.
void AddObjectMaker(TObjectMaker maker);

// The registered factory, null until set.
extern TObjectFactory* ObjectFactory;
