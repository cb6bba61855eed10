<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A catalogue with the faults the interface must survive: a finished
     translation left empty, and an unfinished draft. -->
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Fallback</name>
    <message>
        <source>Переведено</source>
        <translation>Translated</translation>
    </message>
    <message>
        <source>Пустой перевод</source>
        <translation></translation>
    </message>
    <message>
        <source>Черновик</source>
        <translation type="unfinished">Draft</translation>
    </message>
</context>
</TS>
