/*
 * Assembles box people: a humanoid rig supplies the bones, and each visible part hangs from a bone
 * as a child that scales one shared unit box. Dress builds the rig, then adds limbs, hair, eyes
 * and the ground shadow; BuildPedestrian wraps a dressed figure in a physics root; AddGripPoints
 * hangs weapon anchors on a rig that is already built. Layers are read from the parent object as
 * parts are made, so they have to be set beforehand.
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

#include <string>

namespace world {

using eng::Vector3;

namespace {

// Side of the square patch of contact shadow under a person, metres.
constexpr float cShadowSide = 0.9f;

std::shared_ptr<eng::Mesh> UnitBox() {
    return ModelCache::MeshFor("Unit Box", [] { return eng::PrimitiveMesh::Box(); });
}

// Centre and size are in the bone's own space, so the block follows the bone when it moves.
eng::GameObject* AddBlock(eng::Transform& bone, const std::string& name, const Vector3& centre,
                          const Vector3& size, const eng::Color& color) {
    eng::GameObject& owner = bone.GetGameObject();
    eng::GameObject* block = owner.GetScene().CreateGameObject(name, &bone);
    block->SetLayer(owner.Layer());
    block->GetTransform().SetLocalPosition(centre);
    // The scale goes on the block and not on the bone, since a scaled bone would stretch
    // everything parented below it.
    block->GetTransform().SetLocalScale(size);
    block->AddComponent<eng::MeshFilter>(UnitBox());
    block->AddComponent<eng::MeshRenderer>(ModelCache::MaterialFor(color));
    return block;
}

eng::Color ColorOf(eng::BodyPart part, const PersonLook& look) {
    switch (part) {
    case eng::BodyPart::Skin:
        return look.skin;
    case eng::BodyPart::Shirt:
        return look.shirt;
    case eng::BodyPart::Trousers:
        return look.trousers;
    case eng::BodyPart::Shoes:
    case eng::BodyPart::None:
        break;
    }
    // Shoes and None both end up here; Dress skips None before asking, so from there this is the
    // shoe colour.
    return look.shoes;
}

} // namespace

eng::HumanoidRig* PersonModel::Dress(eng::GameObject& root, const PersonLook& look) {
    eng::Scene::BuildScope scope(root.GetScene());
    eng::HumanoidRig* rig = eng::HumanoidRig::Build(root);
    for (const eng::BoneDesc& desc : eng::HumanoidRig::Bones()) {
        // Bones with no body part or a zero-sized box stay bare joints.
        if (desc.part == eng::BodyPart::None || desc.boxSize.SqrMagnitude() == 0.0f) {
            continue;
        }
        AddBlock(*rig->Bone(desc.bone), std::string(desc.name) + "Box", desc.boxCentre, desc.boxSize,
                 ColorOf(desc.part, look));
    }
    // Indexing by the enum value relies on the bone table being in HumanBone order.
    const eng::BoneDesc& head = eng::HumanoidRig::Bones()[static_cast<size_t>(eng::HumanBone::Head)];
    eng::Transform& headBone = *rig->Bone(eng::HumanBone::Head);
    const Vector3 top = head.boxCentre + Vector3{0.0f, head.boxSize.y * 0.5f, 0.0f};
    // The cap spans 0.055 below to 0.015 above the top of the head. Shifted back by 0.01 and 0.02
    // deeper than the head, it ends flush with the face and overhangs the back by 0.02.
    AddBlock(headBone, "HairBox", top + Vector3{0.0f, -0.02f, -0.01f},
             {head.boxSize.x + 0.02f, 0.07f, head.boxSize.z + 0.02f}, look.hair);
    AddBlock(headBone, "HairBackBox", head.boxCentre + Vector3{0.0f, 0.03f, -head.boxSize.z * 0.5f},
             {head.boxSize.x + 0.02f, 0.14f, 0.03f}, look.hair);
    // Centred on the front face and 0.012 deep, the strip stands out by 0.006.
    AddBlock(headBone, "EyesBox", head.boxCentre + Vector3{0.0f, 0.03f, head.boxSize.z * 0.5f},
             {head.boxSize.x * 0.6f, 0.025f, 0.012f}, {0.08f, 0.07f, 0.07f, 1.0f});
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
    // 1.8 high and centred at 0.9, the box starts exactly at the feet.
    box->SetCenter({0.0f, 0.9f, 0.0f});
    box->SetSize({0.5f, 1.8f, 0.35f});
    eng::GameObject* model = scene.CreateGameObject("Model", &root->GetTransform());
    // Must come before Dress, which passes this layer on to the figure.
    model->SetLayer(GameLayers::Pedestrians);
    Dress(*model, PersonLook::Pedestrian(variant));
    return root;
}

// Each call creates a new set of points, so call it once per rig.
void PersonModel::AddGripPoints(eng::HumanoidRig& rig) {
    eng::Scene& scene = rig.GetGameObject().GetScene();
    eng::Scene::BuildScope scope(scene);
    const int layer = rig.GetGameObject().Layer();
    auto point = [&](const char* name, eng::HumanBone bone, const Vector3& local) {
        eng::GameObject* go = scene.CreateGameObject(name, rig.Bone(bone));
        go->SetLayer(layer);
        go->GetTransform().SetLocalPosition(local);
        go->GetTransform().SetLocalScale(Vector3::One() * 0.1f);
        return go;
    };
    point("OriginalGP", eng::HumanBone::Chest, {0.12f, 0.2f, 0.1f});
    point("ReloadGP", eng::HumanBone::RightHand, {0.0f, -0.09f, 0.02f});
    eng::GameObject* clip = scene.CreateGameObject("ReloadClip", rig.Bone(eng::HumanBone::LeftHand));
    clip->SetLayer(layer);
    AddBlock(clip->GetTransform(), "ClipBox", {0.0f, -0.1f, 0.03f}, {0.03f, 0.16f, 0.06f},
             {0.1f, 0.1f, 0.11f, 1.0f});
    // Hides the box as well, since it is a child of the clip.
    clip->SetActive(false);
}

} // namespace world
