/*
 * Opens a WAV writer on a temporary file next to the target and writes blocks through it. finish
 * completes the file and moves it over the target. A constructor failure leaves writer null with
 * problem set, so write returns false and finish returns that message.
 */
#include "WavFileOutput.h"

WavFileOutput::WavFileOutput (const juce::File& targetFile, double sampleRate) : target (targetFile)
{
    const auto where = target.getFullPathName();
    if (target.isDirectory())
    {
        problem = "cannot write " + where + ": it is a folder";
        return;
    }
    if (! target.getParentDirectory().isDirectory())
    {
        problem = "cannot write " + where + ": folder " + target.getParentDirectory().getFullPathName() + " does not exist";
        return;
    }

    // The temporary file sits beside the target, so the final replacement stays within one folder.
    temp = std::make_unique<juce::TemporaryFile> (target);
    auto stream = std::make_unique<juce::FileOutputStream> (temp->getFile());
    if (! stream->openedOk())
    {
        problem = "cannot write " + where + ": " + stream->getStatus().getErrorMessage();
        return;
    }

    juce::WavAudioFormat wav;
    writer.reset (wav.createWriterFor (stream.get(), sampleRate, 2, 32, {}, 0));
    if (writer == nullptr)
    {
        problem = "cannot write " + where + ": the WAV writer refused the format";
        return;
    }
    // Until this line the unique_ptr owns the stream, so each early return above closes it.
    stream.release();   // now owned by the writer
}

WavFileOutput::~WavFileOutput() = default;

bool WavFileOutput::write (const juce::AudioBuffer<float>& block)
{
    if (writer == nullptr)
        return false;
    if (! writer->writeFromAudioSampleBuffer (block, 0, block.getNumSamples()))
    {
        problem = "cannot write " + target.getFullPathName() + ": writing the samples failed (disk full?)";
        return false;
    }
    return true;
}

juce::String WavFileOutput::finish()
{
    if (writer == nullptr)
        return problem;

    const bool flushed = writer->flush();
    writer.reset();   // writes the final header and closes the stream
    // The flush result is taken before reset, so a failed flush still closes the stream before it
    // is reported. The target is replaced only when both steps succeed.
    if (! flushed)
        return "cannot write " + target.getFullPathName() + ": writing the file failed";
    if (! temp->overwriteTargetFileWithTemporary())
        return "cannot write " + target.getFullPathName() + ": the finished file could not replace it";
    return {};
}
