// How the world model reaches the layers above it (game flow, the game screen, the computer
// player, the network game), which it may not include. Each of those layers has one interface
// here whose base class does nothing and answers neutral values: the null services. The layer
// that owns an interface derives from it and installs its implementation at start-up; tests
// install recording fakes. An interface holds only the calls the world model makes so far.
#pragma once

namespace world {

template <class Interface>
class ServiceSlot {
 public:
  static Interface& Get() { return installed_ != nullptr ? *installed_ : null_; }
  static void Install(Interface* services) { installed_ = services; }

 private:
  static inline Interface null_;
  static inline Interface* installed_ = nullptr;
};

// The installed implementation of an interface, or its null services.
template <class Interface>
Interface& Services() {
  return ServiceSlot<Interface>::Get();
}

// Installs an implementation, which must outlive its use; null puts the null services back.
template <class Interface>
void InstallServices(Interface* services) {
  ServiceSlot<Interface>::Install(services);
}

}  // namespace world
