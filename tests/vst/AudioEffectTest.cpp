#include "platform/vst/AEffEditor.h"
#include "platform/vst/AudioEffectX.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace
{
int gEffectsDestroyed = 0;
int gEditorsDestroyed = 0;

// Only what an effect must provide; every answer below is the base classes' own.
class CBareEffect : public AudioEffectX
{
public:
    explicit CBareEffect(audioMasterCallback master = nullptr) : AudioEffectX(master, 3, 5) {}
    ~CBareEffect() override { ++gEffectsDestroyed; }
    void processReplacing(float**, float**, VstInt32) override {}
};

// Counts what the dispatcher routes to the lifecycle operations.
class CCountingEffect : public CBareEffect
{
public:
    void suspend() override { ++suspends; }
    void resume() override { ++resumes; }
    void open() override { ++opens; }
    void close() override { ++closes; }
    void setProgram(VstInt32 program) override
    {
        ++programCalls;
        AudioEffect::setProgram(program);
    }
    void getParameterName(VstInt32 index, char*) override
    {
        if (index == 99)
        {
            throw std::runtime_error("stray index");
        }
    }
    int suspends = 0, resumes = 0, opens = 0, closes = 0, programCalls = 0;
};

class CRecordingEditor : public AEffEditor
{
public:
    explicit CRecordingEditor(AudioEffect* effect) : AEffEditor(effect)
    {
        rect.top = 0;
        rect.left = 0;
        rect.bottom = 504;
        rect.right = 985;
    }
    ~CRecordingEditor() override { ++gEditorsDestroyed; }
    bool getRect(ERect** out) override
    {
        *out = &rect;
        return true;
    }
    bool open(void* window) override
    {
        AEffEditor::open(window);
        ++opens;
        return true;
    }
    void close() override
    {
        AEffEditor::close();
        ++closes;
    }
    void idle() override { ++idles; }
    ERect rect;
    int idles = 0;
    int opens = 0;
    int closes = 0;
};

VstIntPtr call(AudioEffect& effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
               void* ptr = nullptr, float opt = 0.0f)
{
    AEffect* e = effect.getAeffect();
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}
} // namespace

TEST(AudioEffectRecord, ConstructorFillsTheRecordAndSettersWriteTheirFields)
{
    CBareEffect effect;
    AEffect* e = effect.getAeffect();
    EXPECT_EQ(e->magic, kEffectMagic);
    EXPECT_EQ(e->object, &effect);
    EXPECT_EQ(e->numPrograms, 3);
    EXPECT_EQ(e->numParams, 5);
    EXPECT_EQ(e->version, 1);
    EXPECT_EQ(e->flags, 0);
    EXPECT_EQ(e->resvd1, 0);
    EXPECT_NE(e->dispatcher, nullptr);
    EXPECT_NE(e->processReplacing, nullptr);
    EXPECT_NE(e->processDoubleReplacing, nullptr);
    EXPECT_NE(e->process, nullptr);
    EXPECT_EQ(effect.getSampleRate(), 44100.0f);
    EXPECT_EQ(effect.getProgram(), 0);

    effect.setNumInputs(2);
    effect.setNumOutputs(2);
    effect.setUniqueID(CCONST('Q', 'm', 'z', 't'));
    effect.canProcessReplacing();
    effect.setInitialDelay(12);
    EXPECT_EQ(e->numInputs, 2);
    EXPECT_EQ(e->numOutputs, 2);
    EXPECT_EQ(e->uniqueID, 0x516d7a74);
    EXPECT_EQ(e->initialDelay, 12);
    EXPECT_EQ(e->flags, effFlagsCanReplacing);

    effect.programsAreChunks();
    effect.canDoubleReplacing();
    effect.isSynth();
    EXPECT_EQ(e->flags, effFlagsCanReplacing | effFlagsProgramChunks | effFlagsCanDoubleReplacing |
                            effFlagsIsSynth);
    EXPECT_EQ(call(effect, effGetPlugCategory), kPlugCategSynth);
    effect.programsAreChunks(false);
    effect.canDoubleReplacing(false);
    effect.isSynth(false);
    EXPECT_EQ(e->flags, effFlagsCanReplacing);
}

// What a host gets from an effect that overrides none of these requests.
TEST(AudioEffectDispatcher, DefaultAnswers)
{
    CBareEffect effect;
    char text[64] = "untouched";
    const struct
    {
        const char* name;
        VstInt32 opcode;
        VstInt32 index;
        VstIntPtr value;
        void* ptr;
        VstIntPtr expected;
    } cases[] = {
        {"effGetChunk", effGetChunk, 0, 0, text, 0},
        {"effSetChunk", effSetChunk, 0, 4, text, 0},
        {"effCanBeAutomated 0", effCanBeAutomated, 0, 0, nullptr, 1},
        {"effCanBeAutomated 4", effCanBeAutomated, 4, 0, nullptr, 1},
        {"effCanBeAutomated 1000", effCanBeAutomated, 1000, 0, nullptr, 1},
        {"effGetVstVersion", effGetVstVersion, 0, 0, nullptr, 2400},
        {"effCanDo", effCanDo, 0, 0, const_cast<char*>("receiveVstEvents"), 0},
        {"effGetTailSize", effGetTailSize, 0, 0, nullptr, 0},
        {"effGetProgramNameIndexed", effGetProgramNameIndexed, 1, 0, text, 0},
        {"effString2Parameter", effString2Parameter, 0, 0, text, 0},
        {"effGetParameterProperties", effGetParameterProperties, 0, 0, text, 0},
        {"effSetBypass", effSetBypass, 0, 1, nullptr, 0},
        {"effProcessEvents", effProcessEvents, 0, 0, nullptr, 0},
        {"effIdentify", effIdentify, 0, 0, nullptr, CCONST('N', 'v', 'E', 'f')},
        {"effGetPlugCategory", effGetPlugCategory, 0, 0, nullptr, kPlugCategUnknown},
        {"effGetVendorVersion", effGetVendorVersion, 0, 0, nullptr, 0},
        {"effGetEffectName", effGetEffectName, 0, 0, text, 0},
        {"effGetVendorString", effGetVendorString, 0, 0, text, 0},
        {"effGetProductString", effGetProductString, 0, 0, text, 0},
        {"effVendorSpecific", effVendorSpecific, 1, 2, nullptr, 0},
        {"effStartProcess", effStartProcess, 0, 0, nullptr, 0},
        {"effOpen", effOpen, 0, 0, nullptr, 0},
        {"effEditGetRect without editor", effEditGetRect, 0, 0, text, 0},
        {"effEditOpen without editor", effEditOpen, 0, 0, text, 0},
        {"effEditClose without editor", effEditClose, 0, 0, nullptr, 0},
        {"effEditIdle without editor", effEditIdle, 0, 0, nullptr, 0},
        {"obsolete effGetVu", effGetVu, 0, 0, nullptr, 0},
        {"unknown 80", 80, 0, 0, text, 0},
        {"unknown 9999", 9999, 0, 0, text, 0},
        {"negative", -1, 0, 0, text, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(call(effect, c.opcode, c.index, c.value, c.ptr), c.expected) << c.name;
    }
    EXPECT_STREQ(text, "untouched") << "a request without an answer must leave the field alone";
}

TEST(AudioEffectDispatcher, BaseTextsAreEmptyAndNullFieldsAreSkipped)
{
    CBareEffect effect;
    for (VstInt32 opcode :
         {effGetParamName, effGetParamLabel, effGetParamDisplay, effGetProgramName})
    {
        char text[16] = "xxxxxxxx";
        call(effect, opcode, 0, 0, text);
        EXPECT_STREQ(text, "") << opcode;
        EXPECT_EQ(call(effect, opcode, 0, 0, nullptr), 0) << opcode;
    }
}

TEST(AudioEffectDispatcher, RoutesLifecycleRequests)
{
    CCountingEffect effect;
    call(effect, effOpen);
    call(effect, effMainsChanged, 0, 1);
    call(effect, effMainsChanged, 0, 0);
    call(effect, effMainsChanged, 0, 1);
    EXPECT_EQ(effect.opens, 1);
    EXPECT_EQ(effect.resumes, 2);
    EXPECT_EQ(effect.suspends, 1);

    call(effect, effSetSampleRate, 0, 0, nullptr, 96000.0f);
    EXPECT_EQ(effect.getSampleRate(), 96000.0f);
    call(effect, effSetBlockSize, 0, 256);
    EXPECT_EQ(effect.getBlockSize(), 256);
}

TEST(AudioEffectDispatcher, ProgramRequestsStayInRange)
{
    CCountingEffect effect; // three programs
    call(effect, effSetProgram, 0, 2);
    EXPECT_EQ(call(effect, effGetProgram), 2);
    for (VstIntPtr outside : {VstIntPtr{3}, VstIntPtr{-1}, VstIntPtr{1000}})
    {
        call(effect, effSetProgram, 0, outside);
        EXPECT_EQ(call(effect, effGetProgram), 2) << outside;
    }
    EXPECT_EQ(effect.programCalls, 1);
}

TEST(AudioEffectDispatcher, EditorRequestsReachTheEditor)
{
    CBareEffect effect;
    auto* editor = new CRecordingEditor(&effect);
    effect.setEditor(editor);
    EXPECT_EQ(effect.getAeffect()->flags & effFlagsHasEditor, effFlagsHasEditor);

    ERect* rect = nullptr;
    EXPECT_EQ(call(effect, effEditGetRect, 0, 0, &rect), 1);
    ASSERT_EQ(rect, &editor->rect);
    EXPECT_EQ(rect->bottom, 504);
    EXPECT_EQ(rect->right, 985);

    int window = 0;
    EXPECT_EQ(call(effect, effEditOpen, 0, 0, &window), 1);
    EXPECT_TRUE(editor->isOpen());
    call(effect, effEditIdle);
    call(effect, effEditIdle);
    EXPECT_EQ(editor->idles, 2);
    call(effect, effEditClose);
    EXPECT_FALSE(editor->isOpen());

    effect.setEditor(nullptr); // lets go without deleting
    EXPECT_EQ(effect.getAeffect()->flags & effFlagsHasEditor, 0);
    delete editor;
}

// A second effEditOpen without effEditClose once built a second window over the first, which
// was never released (the sanitizer build's leak report); the first is now closed before.
TEST(AudioEffectDispatcher, OpenWithoutCloseClosesTheOldWindowFirst)
{
    CBareEffect effect;
    auto* editor = new CRecordingEditor(&effect);
    effect.setEditor(editor);

    int window = 0;
    for (void* parent : {static_cast<void*>(nullptr), static_cast<void*>(&window)})
    {
        const int closes = editor->closes;
        EXPECT_EQ(call(effect, effEditOpen, 0, 0, parent), 1);
        EXPECT_EQ(call(effect, effEditOpen, 0, 0, parent), 1);
        EXPECT_EQ(editor->closes, closes + 1) << parent;
        EXPECT_TRUE(editor->isOpen()) << parent;
        call(effect, effEditClose);
        EXPECT_FALSE(editor->isOpen()) << parent;
    }
    EXPECT_EQ(editor->opens, 4);

    effect.setEditor(nullptr);
    delete editor;
}

TEST(AudioEffectDispatcher, CloseDeletesTheEffectAndItsEditor)
{
    gEffectsDestroyed = 0;
    gEditorsDestroyed = 0;
    auto* effect = new CCountingEffect;
    effect->setEditor(new CRecordingEditor(effect));
    AEffect* e = effect->getAeffect();
    EXPECT_EQ(e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f), 1);
    EXPECT_EQ(gEffectsDestroyed, 1);
    EXPECT_EQ(gEditorsDestroyed, 1);
}

TEST(AudioEffectDispatcher, NoExceptionReachesTheHost)
{
    CCountingEffect effect;
    char text[16] = {0};
    EXPECT_EQ(call(effect, effGetParamName, 99, 0, text), 0);
    AEffect* e = effect.getAeffect();
    EXPECT_EQ(e->dispatcher(nullptr, effGetVstVersion, 0, 0, nullptr, 0.0f), 0);
}
