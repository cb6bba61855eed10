<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Runner</name>
    <message>
        <source>--lang: ожидается en или ru, а не «%1»</source>
        <translation>--lang: expected en or ru, not “%1”</translation>
    </message>
</context>
</TS>
