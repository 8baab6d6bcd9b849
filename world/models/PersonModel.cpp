/*
 * Builds people out of boxes hung on the bones of a humanoid rig. Dress makes the rig, adds one
 * scaled block for each bone that has a box, and gives the head a single mesh with face and hair
 * baked in. BuildPedestrian wraps a dressed figure in a physics root, while AddGripPoints works on
 * a rig that already exists and adds the weapon holds. Meshes and materials come from ModelCache
 * by name or colour, and layers are copied from parent to child, so a parent needs its layer
 * before its children are made.
 */
#include "world/models/PersonModel.h"

#include "engine/anim/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "world/GameLayers.h"
#include "world/models/ContactShadow.h"
#include "world/models/ModelCache.h"
#include "world/models/PartMeshBuilder.h"

#include <string>

namespace world {

using eng::Vector3;

namespace {

// Side of the square patch of contact shadow under a person, metres.
constexpr float cShadowSide = 0.9f;

// Limbs differ in the scale of their transform and not in their mesh, which is why one box under
// one cache name serves them all.
std::shared_ptr<eng::Mesh> UnitBox() {
    return ModelCache::MeshFor("Unit Box", [] { return eng::PrimitiveMesh::Box(); });
}

// The mesh is one unit on a side, so the local scale is the block's size in the bone's units.
// Anything parented to the block would be stretched with it, so attach to the bone instead.
eng::GameObject* AddBlock(eng::Transform& bone, const std::string& name, const Vector3& centre,
                          const Vector3& size, const eng::Color& color) {
    eng::GameObject& owner = bone.GetGameObject();
    eng::GameObject* block = owner.GetScene().CreateGameObject(name, &bone);
    block->SetLayer(owner.Layer());
    block->GetTransform().SetLocalPosition(centre);
    block->GetTransform().SetLocalScale(size);
    block->AddComponent<eng::MeshFilter>(UnitBox());
    block->AddComponent<eng::MeshRenderer>(ModelCache::MaterialFor(color));
    return block;
}

// Scales the three colour channels and leaves alpha alone: 0.35 shaded by 0.8 gives 0.28. Factors
// up to 1 keep the channels in range.
eng::Color Shade(const eng::Color& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

bool IsArm(eng::HumanBone bone) {
    return bone == eng::HumanBone::LeftUpperArm || bone == eng::HumanBone::RightUpperArm ||
           bone == eng::HumanBone::LeftLowerArm || bone == eng::HumanBone::RightLowerArm;
}

bool IsForearm(eng::HumanBone bone) {
    return bone == eng::HumanBone::LeftLowerArm || bone == eng::HumanBone::RightLowerArm;
}

// The sleeve test comes before the jacket test, so with both flags set the forearms would be bare
// and the upper arms jacketed. A jacket covers arms and Spine, while other shirt parts keep the
// shirt colour and so show as its open front. Shoes and None share the final return, but Dress
// skips None before it gets here.
eng::Color ColorOf(const eng::BoneDesc& desc, const PersonLook& look) {
    switch (desc.part) {
    case eng::BodyPart::Skin:
        return look.skin;
    case eng::BodyPart::Shirt:
        if (look.shortSleeves && IsForearm(desc.bone)) {
            return look.skin;
        }
        if (look.jacket && (IsArm(desc.bone) || desc.bone == eng::HumanBone::Spine)) {
            return look.jacketColour;
        }
        return look.shirt;
    case eng::BodyPart::Trousers:
        return look.trousers;
    case eng::BodyPart::Shoes:
    case eng::BodyPart::None:
        break;
    }
    return look.shoes;
}

// Channels are cut to whole steps of 255 and alpha is left out: 0.84, 0.64, 0.5 gives
// "214,163,127". Colours that differ by less than a step can share a key and so a cached head.
std::string Key(const eng::Color& c) {
    return std::to_string(static_cast<int>(c.r * 255.0f)) + "," +
           std::to_string(static_cast<int>(c.g * 255.0f)) + "," +
           std::to_string(static_cast<int>(c.b * 255.0f));
}

/// The whole head in one mesh: the face (eyes, brows, nose, mouth, ears) and what covers the head, in
/// vertex colours, so a person's head is one draw.
std::shared_ptr<eng::Mesh> HeadMesh(const eng::BoneDesc& head, const PersonLook& look) {
    // The name must hold everything in the look that changes the mesh, or two different heads
    // would share one. A new feature that depends on the look has to be added here too. The head's
    // box is left out because it comes from the rig's fixed table.
    const std::string name = "Head " + std::to_string(static_cast<int>(look.hairStyle)) + " " +
                             Key(look.skin) + " " + Key(look.hair) + " " + Key(look.cap);
    return ModelCache::MeshFor(name, [head, look, name] {
        PartMeshBuilder m;
        const Vector3 c = head.boxCentre;
        const Vector3 size = head.boxSize;
        // The face looks along +z. Features are placed from these planes and not from fixed
        // numbers, so they follow the head box if its size changes.
        const float front = c.z + size.z * 0.5f;
        const float back = c.z - size.z * 0.5f;
        const float top = c.y + size.y * 0.5f;
        const float side = size.x * 0.5f;
        m.AddBox(c, size, look.skin);
        const eng::Color white{0.95f, 0.95f, 0.93f, 1.0f};
        const eng::Color pupil{0.08f, 0.07f, 0.07f, 1.0f};
        const eng::Color lips{0.6f, 0.28f, 0.25f, 1.0f};
        const eng::Color brow = Shade(look.hair, 0.8f);
        for (const float x : {-0.045f, 0.045f}) {
            m.AddBox({x, c.y + 0.02f, front + 0.004f}, {0.046f, 0.032f, 0.01f}, white);
            // The pupils sit 6 mm nearer the nose than the whites, at x = 0.039 and -0.039. Their
            // front is at front + 0.014 against front + 0.009 for the whites, so the two surfaces
            // don't flicker through each other.
            m.AddBox({x + (x > 0.0f ? -0.006f : 0.006f), c.y + 0.017f, front + 0.009f},
                     {0.02f, 0.024f, 0.01f}, pupil);
            m.AddBox({x, c.y + 0.054f, front + 0.006f}, {0.054f, 0.014f, 0.012f}, brow);
            m.AddBox({x > 0.0f ? side + 0.008f : -side - 0.008f, c.y + 0.0f, c.z - 0.01f},
                     {0.016f, 0.05f, 0.04f}, Shade(look.skin, 0.92f));
        }
        m.AddBox({0.0f, c.y - 0.008f, front + 0.012f}, {0.032f, 0.045f, 0.024f}, Shade(look.skin, 0.9f));
        m.AddBox({0.0f, c.y - 0.058f, front + 0.004f}, {0.064f, 0.016f, 0.01f}, lips);

        const eng::Color hair = look.hair;
        // Hair is 24 mm wider and deeper than the skull, 12 mm over each side, so the skin box
        // doesn't show through it.
        const float width = size.x + 0.024f;
        const float depth = size.z + 0.024f;
        switch (look.hairStyle) {
        case PersonLook::Hair::Cap:
            m.AddBox({0.0f, top + 0.012f, c.z - 0.004f}, {width + 0.004f, 0.07f, depth}, look.cap);
            // The peak is 0.1 deep and centred 0.05 ahead of the face, so it starts flush with the
            // forehead and reaches 0.1 forward.
            m.AddBox({0.0f, top - 0.012f, front + 0.05f}, {size.x, 0.016f, 0.1f}, Shade(look.cap, 0.85f));
            m.AddBox({0.0f, c.y + 0.02f, back - 0.012f}, {width, 0.12f, 0.026f}, hair);
            for (const float x : {-1.0f, 1.0f}) {
                m.AddBox({x * (side + 0.01f), c.y + 0.035f, c.z - 0.035f}, {0.02f, 0.07f, 0.13f}, hair);
            }
            break;
        case PersonLook::Hair::Buzz:
            m.AddBox({0.0f, top - 0.004f, c.z - 0.006f}, {size.x + 0.012f, 0.026f, size.z + 0.012f}, hair);
            m.AddBox({0.0f, c.y + 0.04f, back - 0.006f}, {size.x + 0.012f, 0.13f, 0.014f}, hair);
            break;
        case PersonLook::Hair::Short:
        case PersonLook::Hair::Long:
            m.AddBox({0.0f, top - 0.005f, c.z - 0.006f}, {width, 0.055f, depth}, hair);
            m.AddBox({0.0f, top - 0.04f, front + 0.006f}, {size.x, 0.03f, 0.02f}, hair);
            {
                const bool longHair = look.hairStyle == PersonLook::Hair::Long;
                const float drop = longHair ? 0.27f : 0.17f;
                // Centring the panel half its drop below the top pins its upper edge to the crown,
                // so a longer drop grows downwards: 0.17 for short hair, 0.27 for long. The side
                // pieces below follow the same rule, 0.1 and 0.2 tall.
                m.AddBox({0.0f, top - drop * 0.5f, back - 0.012f}, {width, drop, 0.03f}, hair);
                for (const float x : {-1.0f, 1.0f}) {
                    m.AddBox({x * (side + 0.01f), top - (longHair ? 0.1f : 0.05f), c.z - 0.03f},
                             {0.02f, longHair ? 0.2f : 0.1f, 0.15f}, hair);
                }
            }
            break;
        }
        return m.Build(name);
    });
}

} // namespace

// BuildPedestrian calls this while its own BuildScope on the same scene is open, so the scopes
// nest.
eng::HumanoidRig* PersonModel::Dress(eng::GameObject& root, const PersonLook& look) {
    eng::Scene::BuildScope scope(root.GetScene());
    eng::HumanoidRig* rig = eng::HumanoidRig::Build(root);
    for (const eng::BoneDesc& desc : eng::HumanoidRig::Bones()) {
        if (desc.part == eng::BodyPart::None || desc.boxSize.SqrMagnitude() == 0.0f) {
            continue;
        }
        // The head has a box in the table as well, but a plain block there would overlap the
        // detailed mesh added after the loop.
        if (desc.bone == eng::HumanBone::Head) {
            continue;
        }
        AddBlock(*rig->Bone(desc.bone), std::string(desc.name) + "Box", desc.boxCentre, desc.boxSize,
                 ColorOf(desc, look));
    }
    // Indexing by the enum value relies on the bone table being in HumanBone order.
    const eng::BoneDesc& head = eng::HumanoidRig::Bones()[static_cast<size_t>(eng::HumanBone::Head)];
    eng::Transform& headBone = *rig->Bone(eng::HumanBone::Head);
    // No position or scale is set, because the head mesh is already built in the head bone's own
    // coordinates, box centre included.
    eng::GameObject* face = root.GetScene().CreateGameObject("HeadBox", &headBone);
    face->SetLayer(headBone.GetGameObject().Layer());
    face->AddComponent<eng::MeshFilter>(HeadMesh(head, look));
    // White leaves the mesh's vertex colours as they are; a tinted material would colour skin,
    // eyes and hair together.
    face->AddComponent<eng::MeshRenderer>(ModelCache::MaterialFor(eng::Color::White()));
    ContactShadow::Add(root, cShadowSide, cShadowSide);
    return rig;
}

eng::GameObject* PersonModel::BuildPedestrian(eng::Scene& scene, int variant, eng::Transform* parent) {
    eng::Scene::BuildScope scope(scene);
    eng::GameObject* root = scene.CreateGameObject("Pedestrian", parent);
    root->SetTag("Pedestrian");
    root->SetLayer(GameLayers::Pedestrians);
    auto* body = root->AddComponent<eng::Rigidbody>();
    body->SetMass(70.0f);
    body->SetFreezeRotation(true);
    auto* box = root->AddComponent<eng::BoxCollider>();
    // A centre at 0.9 with a height of 1.8 puts the bottom of the box at the root's origin, level
    // with the feet.
    box->SetCenter({0.0f, 0.9f, 0.0f});
    box->SetSize({0.5f, 1.8f, 0.35f});
    eng::GameObject* model = scene.CreateGameObject("Model", &root->GetTransform());
    // The layer is set before Dress, since the blocks copy theirs from the bones as they are made.
    model->SetLayer(GameLayers::Pedestrians);
    Dress(*model, PersonLook::Pedestrian(variant));
    return root;
}

void PersonModel::AddGripPoints(eng::HumanoidRig& rig) {
    eng::Scene& scene = rig.GetGameObject().GetScene();
    eng::Scene::BuildScope scope(scene);
    const int layer = rig.GetGameObject().Layer();
    auto point = [&](const char* name, eng::HumanBone bone, const Vector3& local) {
        eng::GameObject* go = scene.CreateGameObject(name, rig.Bone(bone));
        go->SetLayer(layer);
        go->GetTransform().SetLocalPosition(local);
        // An offset of 1 under this point is 0.1 in the hand. WeaponModel::Build divides the scale
        // out again (1 / 0.1 = 10) to keep weapons at full size.
        go->GetTransform().SetLocalScale(Vector3::One() * 0.1f);
        return go;
    };
    point("OriginalGP", eng::HumanBone::Chest, {0.12f, 0.2f, 0.1f});
    point("ReloadGP", eng::HumanBone::RightHand, {0.0f, -0.09f, 0.02f});
    eng::GameObject* clip = scene.CreateGameObject("ReloadClip", rig.Bone(eng::HumanBone::LeftHand));
    // AddBlock reads the layer from its parent, so it is set before the box is added. The clip
    // itself stays unscaled, so the box measures are in the hand's own units.
    clip->SetLayer(layer);
    AddBlock(clip->GetTransform(), "ClipBox", {0.0f, -0.1f, 0.03f}, {0.03f, 0.16f, 0.06f},
             {0.1f, 0.1f, 0.11f, 1.0f});
    clip->SetActive(false);
}

} // namespace world
