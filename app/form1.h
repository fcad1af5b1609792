#pragma once

#include "brick/spirit.h"
#include "platform/com/class_registry.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/group_box.h"
#include "platform/ui/label.h"
#include "platform/ui/timer.h"

// The program's one window. Its components are made from the window definition
// (app/form1_definition.h) and looked up here by name, so that a definition and a class that
// disagree stop the program at start; each handler is bound to its event in that definition.
class TForm1 : public kel::ui::Form {
 public:
  TForm1(kel::ui::Application& application, const kel::com::ClassRegistry& registry);

  kel::ui::Button& Button2 = component<kel::ui::Button>("Button2");
  kel::ui::Button& Button3 = component<kel::ui::Button>("Button3");
  kel::ui::Button& Button5 = component<kel::ui::Button>("Button5");
  kel::ui::Timer& Timer1 = component<kel::ui::Timer>("Timer1");
  kel::ui::Label& Label1 = component<kel::ui::Label>("Label1");
  kel::ui::Label& Label2 = component<kel::ui::Label>("Label2");
  kel::ui::Label& Label3 = component<kel::ui::Label>("Label3");
  kel::ui::Label& Label4 = component<kel::ui::Label>("Label4");
  kel::ui::Label& Label5 = component<kel::ui::Label>("Label5");
  kel::ui::Label& Label6 = component<kel::ui::Label>("Label6");
  kel::ui::Button& Button6 = component<kel::ui::Button>("Button6");
  kel::ui::Button& Button7 = component<kel::ui::Button>("Button7");
  kel::ui::Button& Button8 = component<kel::ui::Button>("Button8");
  kel::ui::Button& Button9 = component<kel::ui::Button>("Button9");
  kel::ui::Button& Button10 = component<kel::ui::Button>("Button10");
  kel::ui::Button& Button11 = component<kel::ui::Button>("Button11");
  kel::ui::GroupBox& GroupBox1 = component<kel::ui::GroupBox>("GroupBox1");
  kel::ui::GroupBox& GroupBox2 = component<kel::ui::GroupBox>("GroupBox2");
  TSpirit& Spirit1 = component<TSpirit>("Spirit1");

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
