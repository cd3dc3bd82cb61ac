#pragma once

// Reference-counted base of every kit object. A new object holds one reference; remember()
// adds one, forget() drops one and deletes the object when none is left. Not thread-safe:
// an object and its references belong to one thread at a time.

typedef const char* IdStringPtr;

enum CMessageResult
{
    kMessageUnknown = 0,
    kMessageNotified = 1
};

class CBaseObject
{
public:
    CBaseObject() = default;
    CBaseObject(const CBaseObject&) : nbReference(1) {}
    CBaseObject& operator=(const CBaseObject&) { return *this; }
    virtual ~CBaseObject() = default;

    void remember() { ++nbReference; }
    void forget()
    {
        if (--nbReference == 0)
            delete this;
    }
    int getNbReference() const { return nbReference; }

    // Messages between objects (the timer's tick among them); the default ignores them.
    virtual CMessageResult notify(CBaseObject* sender, IdStringPtr message)
    {
        (void)sender;
        (void)message;
        return kMessageUnknown;
    }

private:
    int nbReference = 1;
};

// Keeps an object alive for a scope (remember, then forget at its end), also when the scope is
// left by an exception: a view that may close or remove itself while it handles an event.
class CKeepAlive
{
public:
    explicit CKeepAlive(CBaseObject* object) : object(object) { object->remember(); }
    ~CKeepAlive() { object->forget(); }
    CKeepAlive(const CKeepAlive&) = delete;
    CKeepAlive& operator=(const CKeepAlive&) = delete;

private:
    CBaseObject* object;
};
