/*
 * Gives each object a lock of its own at construction and passes section requests on to that lock.
 */
#include "framework/locks/locked_object.h"

TGKObject::TGKObject() : FIntLock(TGKLock::Create()) {}

TGKObject::~TGKObject() = default;

platform::Ref<IGKLockSection> TGKObject::ReadLock() { return FIntLock->ReadSection(); }

platform::Ref<IGKLockSection> TGKObject::WriteLock() { return FIntLock->WriteSection(); }

platform::Ref<IGKLockSection> TGKObject::UnlockAll() { return FIntLock->UnlockAll(); }
