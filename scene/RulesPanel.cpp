#include "scene/RulesPanel.h"

#include "hubs/GVar.h"
#include "hubs/TextKeys.h"
#include "language/TeachPanel.h"
#include "language/TeachPanelObj.h"
#include "platform/engine/Resources.h"
#include "platform/ui/ScrollRect.h"
#include "scene/SceneKit.h"

namespace scene {
namespace {
using engine::Node;
using engine::Vec2;

constexpr Vec2 kBoxSize{960, 1500};
constexpr float kTextInset = 24;

// Keeps a text's rectangle as tall as its text at the rectangle's width (the
// rectangle hangs from its top edge). Measured again only when what the
// height depends on has changed: a long text costs a full layout.
class FitTextHeight : public engine::ComponentOf<FitTextHeight> {
 public:
  void Awake() override { SetUpdating(true); }
  void Update() override {
    auto* text = node()->GetComponent<engine::Text>();
    if (!text) return;
    Measured now{text->text, text->font, text->fontSize, text->lineSpacing, node()->Size().x};
    if (now == measured_) return;
    measured_ = now;
    node()->SetSize({now.width, text->PreferredHeight()});
  }

 private:
  struct Measured {
    std::string text, font;
    int fontSize = 0;
    float lineSpacing = 0, width = -1;
    bool operator==(const Measured&) const = default;
  };
  Measured measured_;
};

// Escape closes the panel on top of the stack whose group blocks input, so
// the layer's group blocks input exactly while a rules panel is open. Its
// panels come and go with the layout; the group is also switched on by the
// control that opens one, which says so (GVar::TableChanges).
class OpenWhileAnyPanel : public engine::ComponentOf<OpenWhileAnyPanel> {
 public:
  void Awake() override { SetUpdatingOnChangesOf(&GVar::TableChanges, true); }
  void Update() override {
    // With no panel in the layer (most frames) there is none to look for,
    // and nothing out of line to save registers for.
    if (group_ && node()->ChildCount() == 0) {
      group_->blocksRaycasts = false;
      return;
    }
    Follow();
  }
  [[gnu::noinline]] void Follow() {
    // A node keeps its components until it goes, so the group found is kept.
    if (!group_) group_ = node()->GetComponent<engine::PanelGroup>();
    if (group_) group_->blocksRaycasts = TopPanel(node()) != nullptr;
  }
  void RemapAfterClone(const engine::CloneMap&) override { group_ = nullptr; }  // the copy finds its own
  static TeachPanelObj* TopPanel(const Node* layer) {
    for (int i = layer->ChildCount() - 1; i >= 0; --i) {
      Node* child = layer->Child(i);
      if (child->IsDestroyed()) continue;
      if (auto* obj = child->GetComponent<TeachPanelObj>()) return obj;
    }
    return nullptr;
  }

 private:
  engine::PanelGroup* group_ = nullptr;
};

std::unique_ptr<Node> TeachPanelTemplate() {
  auto root = std::make_unique<Node>("TeachPanelObj");
  root->Rect().SetStretch();
  root->AddComponent<engine::PanelGroup>();
  auto* panel = root->AddComponent<TeachPanelObj>();
  AddVeil(root.get());

  Node* box = Place(root.get(), "Box", {0.5f, 0.5f}, {0, 0}, kBoxSize);
  AddImage(box, "UI/panel", colors::kPanel)->cornerRadius = 40;
  box->AddComponent<engine::Shadow>()->effectDistance = {0, -12};

  // Looked up when the panel is filled, not on language events: the whole
  // panel stays in the language it opened in.
  MyText* title = AddLiteral(Place(box, "Title", {0.5f, 1}, {0, -30}, {860, 90}, {0.5f, 1}),
                             TextKeys::GameIntroduction, 56, colors::kGold);
  title->bold = true;
  panel->titleText = title;

  Node* view = Place(box, "View", {0.5f, 1}, {0, -140}, {kBoxSize.x - 80, kBoxSize.y - 360}, {0.5f, 1});
  // Transparent, so that a drag anywhere in the view scrolls it.
  AddImage(view, "", {0, 0, 0, 0});
  view->AddComponent<engine::Mask>();
  Node* content = Place(view, "Content", {0.5f, 1}, {0, 0}, view->Size(), {0.5f, 1});
  view->AddComponent<engine::ScrollRect>()->content = content;
  panel->content = content;

  Node* body = content->AddChild("Text");
  body->Rect().anchorMin = {0, 1};
  body->Rect().anchorMax = {1, 1};
  body->Rect().pivot = {0.5f, 1};
  body->Rect().anchoredPosition = {0, 0};
  body->Rect().sizeDelta = {-2 * kTextInset, 0};
  auto* text = body->AddComponent<engine::Text>();
  text->fontSize = 38;
  text->color = colors::kCream;
  text->alignment = engine::TextAnchor::UpperLeft;
  text->wrap = true;
  text->bestFit = false;
  text->lineSpacing = 1.1f;
  body->AddComponent<FitTextHeight>();
  panel->contentText = text;

  panel->closeButton = AddButton(box, "Close", {0.5f, 0}, {0, 100}, {360, 116}, TextKeys::Close, colors::kMuted, 44);
  return root;
}
}  // namespace

void BuildRulesPanel(GameScene& s) {
  engine::Resources::RegisterTemplate("UI/TeachPanelObj", TeachPanelTemplate);
  Node* layer = Stretch(s.overlay, "TeachPanel");
  auto* group = layer->AddComponent<engine::PanelGroup>();
  group->blocksRaycasts = false;
  layer->AddComponent<OpenWhileAnyPanel>();
  layer->AddComponent<engine::WarmAhead>()->madeOnTap = "UI/TeachPanelObj";  // a tap from the table
  auto* teach = layer->AddComponent<TeachPanel>();

  s.closers->push_back({group, [layer] {
                          if (TeachPanelObj* top = OpenWhileAnyPanel::TopPanel(layer)) top->DestroyObj();
                        }});
  MyButton* open = AddButton(s.table.topBar, "Rules", {1, 0.5f}, {-302, -6}, {176, 80}, TextKeys::Rules,
                             engine::Color::FromBytes(255, 255, 255, 60), 34);
  open->onClick.AddListener([teach, group] {
    teach->ShowTeachPanel(true);
    group->blocksRaycasts = true;
    GVar::TableChanges.Bump();
  });
}

}  // namespace scene
