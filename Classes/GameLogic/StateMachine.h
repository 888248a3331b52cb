// The state machine of one entity: a current, a previous and a global
// state, none of them owned (states are shared singletons).
//
// A change with no current state only stores the new one: its Enter does
// not run and the previous state stays. Otherwise the current state becomes
// the previous one, its Exit runs, and the new state's Enter runs; changing
// to the current state runs its Exit and Enter again. Enter and Exit may
// change the state themselves; each change completes in order.
#pragma once

#include "GameLogic/State.h"
#include "GameLogic/Telegram.h"

template <class entity_type>
class StateMachine {
 public:
  explicit StateMachine(entity_type* owner) : m_pOwner(owner) {}
  virtual ~StateMachine() = default;
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  // Store a state without running anything.
  void SetCurrentState(State<entity_type>* state) { m_pCurrentState = state; }
  void SetPreviousState(State<entity_type>* state) { m_pPreviousState = state; }
  void SetGlobalState(State<entity_type>* state) { m_pGlobalState = state; }

  // The global state's Execute, then the current state's.
  void Update(float dt) const {
    if (m_pGlobalState) m_pGlobalState->Execute(m_pOwner, dt);
    if (m_pCurrentState) m_pCurrentState->Execute(m_pOwner, dt);
  }

  // The current state first, then the global one.
  bool HandleMessage(const Telegram& telegram) const {
    if (m_pCurrentState && m_pCurrentState->OnMessage(m_pOwner, telegram)) return true;
    return m_pGlobalState && m_pGlobalState->OnMessage(m_pOwner, telegram);
  }

  void ChangeState(State<entity_type>* state) {
    if (!m_pCurrentState) {
      m_pCurrentState = state;
      return;
    }
    m_pPreviousState = m_pCurrentState;
    m_pCurrentState->Exit(m_pOwner);
    m_pCurrentState = state;
    if (m_pCurrentState) m_pCurrentState->Enter(m_pOwner);
  }

  // The current and the previous state swap, with Exit and Enter; with no
  // current state the previous one is only stored as current.
  void RevertToPreviousState() {
    if (!m_pCurrentState) {
      m_pCurrentState = m_pPreviousState;
      return;
    }
    ChangeState(m_pPreviousState);
  }

  bool isInState(const State<entity_type>* state) const { return m_pCurrentState == state; }
  State<entity_type>* CurrentState() const { return m_pCurrentState; }
  State<entity_type>* PreviousState() const { return m_pPreviousState; }
  State<entity_type>* GlobalState() const { return m_pGlobalState; }

  entity_type* m_pOwner;
  State<entity_type>* m_pCurrentState = nullptr;
  State<entity_type>* m_pPreviousState = nullptr;
  State<entity_type>* m_pGlobalState = nullptr;
};
