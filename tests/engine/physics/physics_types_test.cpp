// The physics components as scene files see them: names, fields and the switch method.
#include "engine/physics/physics_types.h"

#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"

using namespace engine;

namespace {

// Fills physics components from JSON through the type registry and checks what arrives in their
// C++ fields. registerPhysicsTypes() has to run before a type is looked up by name; the TypeInfo
// then makes a component without any scene, and bindFields() passes each JSON value to the field
// of the same name. This context throws on object references and returns asset paths unchanged, as
// these fields need neither.
struct NoReferences : BindContext {
    GameObject& resolveObject(const std::string& ref) override { throw BindError("no object " + ref); }
    std::string resolveAsset(const std::string& path) override { return path; }
};

// A failed ASSERT_NE returns from this helper only, so the calling test still runs its later
// checks.
void bindFields(const TypeInfo& info, Component& target, const Json& fields) {
    NoReferences ctx;
    for (auto& [name, value] : fields.items()) {
        const FieldInfo* f = info.field(name);
        ASSERT_NE(f, nullptr) << name;
        f->bind(&target, value, ctx);
    }
}

TEST(PhysicsTypes, ScenesSetEveryDesignerField) {
    registerPhysicsTypes();
    const TypeInfo* rbInfo = Registry::get().byName("Rigidbody2D");
    ASSERT_NE(rbInfo, nullptr);
    auto rbPtr = rbInfo->make();
    // Casting to a reference throws std::bad_cast if the registered name makes another type. rbPtr
    // owns the component and must outlive rb.
    auto& rb = dynamic_cast<Rigidbody2D&>(*rbPtr);
    bindFields(*rbInfo, rb, Json::parse(R"({"mass": 2.5, "gravityScale": 5.5, "fixedRotation": true, "bodyType": 1,
                         "linearDamping": 0.3})"));
    EXPECT_EQ(rb.mass, 2.5f);
    EXPECT_EQ(rb.gravityScale, 5.5f);
    EXPECT_TRUE(rb.fixedRotation);
    EXPECT_EQ(rb.bodyType, BodyType::kinematic);
    EXPECT_FLOAT_EQ(rb.linearDamping, 0.3f);

    // Registering a second time must leave the lookup by name working.
    registerPhysicsTypes();
    const TypeInfo* boxInfo = Registry::get().byName("BoxCollider2D");
    ASSERT_NE(boxInfo, nullptr);
    auto boxPtr = boxInfo->make();
    auto& box = dynamic_cast<BoxCollider2D&>(*boxPtr);
    // Read before binding, so the size checked afterwards is known to come from the JSON.
    EXPECT_EQ(box.size, (Vec2{1, 1}));
    bindFields(*boxInfo, box,
               Json::parse(R"({"size": [3, 0.5], "offset": [0, -1], "isTrigger": true, "enabled": false})"));
    EXPECT_EQ(box.size, (Vec2{3, 0.5f}));
    EXPECT_EQ(box.offset, (Vec2{0, -1}));
    EXPECT_TRUE(box.isTrigger);
    EXPECT_FALSE(box.enabled);
    // Actions in scene files switch areas on and off.
    const MethodInfo* m = boxInfo->method("setEnabled");
    ASSERT_NE(m, nullptr);
    // The JSON above left enabled false, so a true afterwards can only come from this call.
    m->call(box, Json(true));
    EXPECT_TRUE(box.enabled);
}

TEST(PhysicsTypes, AnUnknownBodyTypeIsBadContent) {
    registerPhysicsTypes();
    const TypeInfo* info = Registry::get().byName("Rigidbody2D");
    ASSERT_NE(info, nullptr);
    auto rb = info->make();
    NoReferences ctx;
    // Numbers on either side of the accepted ones, and a name where a number is due. The inner
    // quotes make that last one valid JSON, so it is bind() that rejects it, not the parser.
    for (const char* bad : {"3", "-1", "\"dynamic\""})
        EXPECT_THROW(info->field("bodyType")->bind(rb.get(), Json::parse(bad), ctx), BindError) << bad;
}

}  // namespace
