<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU" sourcelanguage="en">
<context>
    <name></name>
    <message id="op.wrongDeviceTail">
        <source> This is not a TRAVON77.</source>
        <translation> című periféria nem KX7700.</translation>
    </message>
    <message id="source.pulsePageLost">
        <source>The settings failed.</source>
        <translation>A mért adatok elvesztek!</translation>
    </message>
</context>
</TS>
