#pragma once

#include "brick/spirit.h"
#include "platform/com/class_registry.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/group_box.h"
#include "platform/ui/label.h"
#include "platform/ui/timer.h"

namespace kel::app {

// The program's one window. Its components are made from the window definition
// (app/form1_definition.h) and looked up here by name, so that a definition and a class that
// disagree stop the program at start; each handler is bound to its event in that definition.
class TForm1 : public ui::Form {
 public:
  TForm1(ui::Application& application, const com::ClassRegistry& registry);

  ui::Button& Button2 = component<ui::Button>("Button2");
  ui::Button& Button3 = component<ui::Button>("Button3");
  ui::Button& Button5 = component<ui::Button>("Button5");
  ui::Timer& Timer1 = component<ui::Timer>("Timer1");
  ui::Label& Label1 = component<ui::Label>("Label1");
  ui::Label& Label2 = component<ui::Label>("Label2");
  ui::Label& Label3 = component<ui::Label>("Label3");
  ui::Label& Label4 = component<ui::Label>("Label4");
  ui::Label& Label5 = component<ui::Label>("Label5");
  ui::Label& Label6 = component<ui::Label>("Label6");
  ui::Button& Button6 = component<ui::Button>("Button6");
  ui::Button& Button7 = component<ui::Button>("Button7");
  ui::Button& Button8 = component<ui::Button>("Button8");
  ui::Button& Button9 = component<ui::Button>("Button9");
  ui::Button& Button10 = component<ui::Button>("Button10");
  ui::Button& Button11 = component<ui::Button>("Button11");
  ui::GroupBox& GroupBox1 = component<ui::GroupBox>("GroupBox1");
  ui::GroupBox& GroupBox2 = component<ui::GroupBox>("GroupBox2");
  brick::TSpirit& Spirit1 = component<brick::TSpirit>("Spirit1");

  void Button5Click();
  void Button2Click();
  void Timer1Timer();
  void Button3Click();
  void Button6Click();
  void Button7Click();
  void FormCreate();
  void Button8Click();
  void Button9Click();
  void Button10Click();
  void Button11Click();
};

}  // namespace kel::app
