"""A speech server for Orca that writes what Orca says into a file instead.

Orca loads it as its speech server factory (the setting speechServerFactory
names this module); every utterance becomes one line of the file named by
KURVOLAT_SPEECH_FILE, its white space squeezed. Nothing is spoken aloud, so
the test needs neither a sound device nor a speech synthesizer.
"""
import os

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _server = None

    @staticmethod
    def getFactoryName():
        return "Transcript"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._server is None:
            SpeechServer._server = SpeechServer()
        return SpeechServer._server

    @staticmethod
    def shutdownActiveServers():
        pass

    def __init__(self):
        super().__init__()
        self._path = os.environ["KURVOLAT_SPEECH_FILE"]

    def getInfo(self):
        return ["Transcript", "transcript"]

    def getVoiceFamilies(self):
        return []

    def _write(self, text):
        if not text:
            return
        with open(self._path, "a", encoding="utf-8") as out:
            out.write(" ".join(str(text).split()) + "\n")

    def speak(self, text=None, acss=None, interrupt=True):
        self._write(text)

    def speakCharacter(self, character, acss=None):
        self._write(character)

    def speakKeyEvent(self, event, acss=None):
        pass

    def sayAll(self, utteranceIterator, progressCallback):
        for context, _acss in utteranceIterator:
            self._write(context.utterance)
