#pragma once
#include "platform/engine/Engine.h"
#include "platform/engine/GameState.h"

namespace sl {

// Base of the managers that exist once for the whole run (sound, adverts): one registered
// instance per type, found or made on demand; copies that later scenes bring remove themselves.
// Base is the component class the manager presents to layers that cannot name it.
template <class T, class Base = Component>
class Singleton : public Base {
public:
  // Never none: the registered instance, else the first active one in the loaded scenes, else
  // a new root object named after the type with default settings.
  static T* Instance() {
    if (m_instance()) return m_instance().get();
    if (T* found = Engine::current().findObjectOfType<T>()) {
      m_instance() = found;
      return found;
    }
    GameObject* object = GameObject::create(componentType<T>().name);
    T* made = object->addComponent<T>();  // its creation step registers it
    m_instance() = made;
    return made;
  }

  bool dontDestroy = false;

  // Final: a manager that replaced it would lose the duplicate removal.
  void onCreate() final {
    if (m_instance() && m_instance().get() != static_cast<T*>(this)) {
      // Removal waits for the end of the frame; inactive until then, the copy gets no start
      // step (no second music) and no search by type finds it.
      this->gameObject().setActive(false);
      Engine::current().destroy(&this->gameObject());
      return;
    }
    m_instance() = static_cast<T*>(this);
    if (dontDestroy) {
      this->transform().setParent(nullptr);
      Engine::current().keepAcrossScenes(&this->gameObject());
    }
  }

protected:
  // Derived types call this from their own reflect so scene files can set the flag.
  static void reflectSingleton(Reflect<T>& r) { r.field("dontDestroy", &Singleton::dontDestroy); }

  // The registered instance, one per T for the run: a weak reference, so an instance destroyed
  // by a scene change reads as none.
  struct Registration {
    Ref<T> m_instance;
  };
  static Ref<T>& m_instance() { return gameState<Registration>().m_instance; }
};

}  // namespace sl
