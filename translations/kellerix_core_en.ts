<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Arithmetic</name>
    <message>
        <source>Деление на ноль в вычислениях с плавающей точкой</source>
        <translation>Division by zero in floating-point arithmetic</translation>
    </message>
    <message>
        <source>Недопустимая операция в вычислениях с плавающей точкой</source>
        <translation>Invalid operation in floating-point arithmetic</translation>
    </message>
    <message>
        <source>Переполнение в вычислениях с плавающей точкой</source>
        <translation>Overflow in floating-point arithmetic</translation>
    </message>
</context>
<context>
    <name>Climate</name>
    <message>
        <source>солнечная радиация</source>
        <translation>solar irradiance</translation>
    </message>
    <message>
        <source> Вт/м²</source>
        <translation> W/m²</translation>
    </message>
    <message>
        <source>температура воздуха</source>
        <translation>air temperature</translation>
    </message>
    <message>
        <source>скорость ветра</source>
        <translation>wind velocity</translation>
    </message>
    <message>
        <source> м/с</source>
        <translation> m/s</translation>
    </message>
    <message>
        <source>поле %1 (%2): «%3» вне возможного: от %4 до %5%6</source>
        <translation>field %1 (%2): “%3” is beyond what is possible: %4 to %5%6</translation>
    </message>
    <message>
        <source>в строке %1 полей из трех: нет поля %2 (%3); нужны солнечная радиация, температура воздуха и скорость ветра через «;»</source>
        <translation>the line has %1 fields of three: field %2 (%3) is missing; solar irradiance, air temperature and wind velocity separated by “;” are needed</translation>
    </message>
    <message>
        <source>Файл климата «%1» пуст: в нем нет ни одной часовой записи (солнечная радиация; температура воздуха; скорость ветра).</source>
        <translation>Climate file “%1” is empty: it holds no hourly record (solar irradiance; air temperature; wind velocity).</translation>
    </message>
</context>
<context>
    <name>Convergence</name>
    <message>
        <source>монотонная сходимость</source>
        <translation>monotone convergence</translation>
    </message>
    <message>
        <source>колебания: порядок не определяется</source>
        <translation>oscillating: the order cannot be found</translation>
    </message>
    <message>
        <source>нет сходимости: разности не убывают</source>
        <translation>no convergence: the differences do not decrease</translation>
    </message>
    <message>
        <source>значения на трех сетках равны</source>
        <translation>the values on the three grids are equal</translation>
    </message>
    <message>
        <source>порядок не определяется</source>
        <translation>the order cannot be found</translation>
    </message>
    <message>
        <source>Сетка, в %1 раза более грубая, чем заданная (шаг %2 м), не годится для расчета: %3</source>
        <translation>The grid %1 times coarser than the given one (step %2 m) cannot be calculated: %3</translation>
    </message>
    <message>
        <source>Пол (всего)</source>
        <translation>Floor (total)</translation>
    </message>
    <message>
        <source>Отношение шагов сеток должно быть не меньше %1 (задано: %2).</source>
        <translation>The ratio of the grids&apos; spacings must be at least %1 (given: %2).</translation>
    </message>
</context>
<context>
    <name>Conversion</name>
    <message>
        <source>Файл климата «%1», строка %2, поле %3 (%4)</source>
        <translation>Climate file “%1”, line %2, field %3 (%4)</translation>
    </message>
    <message>
        <source>Файл климата «%1», строка %2</source>
        <translation>Climate file “%1”, line %2</translation>
    </message>
    <message>
        <source>Поле %1 (%2)</source>
        <translation>Field %1 (%2)</translation>
    </message>
    <message>
        <source>Файл «%1»</source>
        <translation>File “%1”</translation>
    </message>
    <message>
        <source>Раздел «%1», параметр «%2»</source>
        <translation>Section “%1”, entry “%2”</translation>
    </message>
    <message>
        <source>Файл «%1», раздел «%2», параметр «%3»</source>
        <translation>File “%1”, section “%2”, entry “%3”</translation>
    </message>
    <message>
        <source>значение не задано</source>
        <translation>no value is given</translation>
    </message>
    <message>
        <source>«%1» не целое число</source>
        <translation>“%1” is not an integer</translation>
    </message>
    <message>
        <source>«%1» не число</source>
        <translation>“%1” is not a number</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
</context>
<context>
    <name>Encoding</name>
    <message>
        <source>Преобразование кодировки %1 в %2 недоступно</source>
        <translation>Conversion from encoding %1 to %2 is not available</translation>
    </message>
    <message>
        <source>Текст не удалось перевести в UTF-16</source>
        <translation>The text could not be converted to UTF-16</translation>
    </message>
    <message>
        <source>Текст содержит недопустимую последовательность UTF-8</source>
        <translation>The text contains an invalid UTF-8 sequence</translation>
    </message>
    <message>
        <source>Символ «%1» нельзя записать в кодировке Windows-1251</source>
        <translation>Character “%1” cannot be written in the Windows-1251 encoding</translation>
    </message>
</context>
<context>
    <name>Epw</name>
    <message>
        <source>температура воздуха</source>
        <translation>dry-bulb temperature</translation>
    </message>
    <message>
        <source>суммарная солнечная радиация</source>
        <translation>global horizontal irradiance</translation>
    </message>
    <message>
        <source> Вт/м²</source>
        <translation> W/m²</translation>
    </message>
    <message>
        <source>скорость ветра</source>
        <translation>wind speed</translation>
    </message>
    <message>
        <source> м/с</source>
        <translation> m/s</translation>
    </message>
    <message>
        <source>%1.%2 %3 ч</source>
        <translation>%1.%2 %3 h</translation>
    </message>
    <message>
        <source>Файл погоды «%1», строка %2, поле %3: %4</source>
        <translation>Weather file “%1”, line %2, field %3: %4</translation>
    </message>
    <message>
        <source>в записи %1 полей, нужно не меньше %2</source>
        <translation>the record has %1 fields, at least %2 are needed</translation>
    </message>
    <message>
        <source>«%1» не целое число</source>
        <translation>“%1” is not an integer</translation>
    </message>
    <message>
        <source>%1: «%2» не число</source>
        <translation>%1: “%2” is not a number</translation>
    </message>
    <message>
        <source>%1: значение отсутствует (%2)</source>
        <translation>%1: the value is missing (%2)</translation>
    </message>
    <message>
        <source>%1: «%2» вне возможного в погоде: от %3 до %4%5</source>
        <translation>%1: “%2” is beyond what weather can be: %3 to %4%5</translation>
    </message>
    <message>
        <source>Файл «%1» не является файлом погоды EPW: первая строка должна начинаться с LOCATION</source>
        <translation>File “%1” is not an EPW weather file: the first line must begin with LOCATION</translation>
    </message>
    <message>
        <source>Файл погоды «%1», строка %2: пустая строка между записями</source>
        <translation>Weather file “%1”, line %2: an empty line between records</translation>
    </message>
    <message>
        <source>месяц %1 вне 1..12</source>
        <translation>month %1 is outside 1..12</translation>
    </message>
    <message>
        <source>нет дня %1 в месяце</source>
        <translation>the month has no day %1</translation>
    </message>
    <message>
        <source>час %1 вне 1..24</source>
        <translation>hour %1 is outside 1..24</translation>
    </message>
    <message>
        <source>запись %1 не по порядку: после %2 ожидался час %3</source>
        <translation>record %1 is out of order: after %2, hour %3 was expected</translation>
    </message>
    <message>
        <source>Файл погоды «%1»: заголовок короче %2 строк</source>
        <translation>Weather file “%1”: the header is shorter than %2 lines</translation>
    </message>
    <message>
        <source>Файл погоды «%1»: %2 часовых записей без 29 февраля, нужен целый год из %3</source>
        <translation>Weather file “%1”: %2 hourly records without 29 February; a whole year of %3 is needed</translation>
    </message>
    <message>
        <source>Файл погоды «%1», строка %2: год должен начинаться с 1 января, 1 ч, а начинается с %3</source>
        <translation>Weather file “%1”, line %2: the year must begin on 1 January, hour 1, but begins on %3</translation>
    </message>
    <message>
        <source>В данных погоды нет ни одного часа месяца %1</source>
        <translation>The weather data hold no hour of month %1</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Не удалось прочитать файл «%1»: файл больше %2 МБ, такого файла параметров или климата не бывает</source>
        <translation>Could not read file “%1”: it is larger than %2 MB, which no parameter or climate file is</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: это папка, а не файл</source>
        <translation>Could not read file “%1”: it is a folder, not a file</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: это не обычный файл</source>
        <translation>Could not read file “%1”: it is not a regular file</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1»: это папка, а не файл</source>
        <translation>Could not write file “%1”: it is a folder, not a file</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1»: это не обычный файл</source>
        <translation>Could not write file “%1”: it is not a regular file</translation>
    </message>
    <message>
        <source>открыть</source>
        <translation>open</translation>
    </message>
    <message>
        <source>прочитать</source>
        <translation>read</translation>
    </message>
    <message>
        <source>записать</source>
        <translation>write</translation>
    </message>
    <message>
        <source>удалить</source>
        <translation>remove</translation>
    </message>
    <message>
        <source>Не удалось %1 файл «%2»: %3</source>
        <translation>Could not %1 file “%2”: %3</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1»: это символическая ссылка, а не обычный файл; ни ссылка, ни то, на что она указывает, не изменены</source>
        <translation>Could not write file “%1”: it is a symbolic link, not a regular file; neither the link nor what it points to has been changed</translation>
    </message>
</context>
<context>
    <name>Grid</name>
    <message>
        <source>%1 («%2»): «%3» — не число.</source>
        <translation>%1 (“%2”): “%3” is not a number.</translation>
    </message>
    <message>
        <source>%1 («%2») %3 (задано: «%4»).</source>
        <translation>%1 (“%2”) %3 (given: “%4”).</translation>
    </message>
    <message>
        <source>Наименьший шаг сетки</source>
        <translation>The finest grid step</translation>
    </message>
    <message>
        <source>Рост шага сетки</source>
        <translation>The grid step growth</translation>
    </message>
    <message>
        <source>Наибольший шаг сетки</source>
        <translation>The coarsest grid step</translation>
    </message>
    <message>
        <source>должен быть больше нуля</source>
        <translation>must be greater than zero</translation>
    </message>
    <message>
        <source>должен быть не меньше %1 м</source>
        <translation>must be at least %1 m</translation>
    </message>
    <message>
        <source>должен быть не меньше 1</source>
        <translation>must be at least 1</translation>
    </message>
    <message>
        <source>не может быть больше наибольшего («%1»)</source>
        <translation>cannot be greater than the coarsest (“%1”)</translation>
    </message>
    <message>
        <source>не может быть больше наибольшего шага, принятого по умолчанию (%1 м)</source>
        <translation>cannot be greater than the default coarsest step (%1 m)</translation>
    </message>
    <message>
        <source>Модель: по методике, шаг сетки %1 м</source>
        <translation>Model: by the method, grid step %1 m</translation>
    </message>
    <message>
        <source>Модель: точная, с сохранением энергии; равномерная сетка с шагом %1 м</source>
        <translation>Model: accurate, conserving energy; uniform grid with a step of %1 m</translation>
    </message>
    <message>
        <source>Модель: точная, с сохранением энергии; сетка: наименьший шаг %1 м, рост %2, наибольший шаг %3 м</source>
        <translation>Model: accurate, conserving energy; grid: finest step %1 m, growth %2, coarsest step %3 m</translation>
    </message>
    <message>
        <source>должен быть не больше %1 м</source>
        <translation>must be at most %1 m</translation>
    </message>
    <message>
        <source>должен быть не больше %1</source>
        <translation>must be at most %1</translation>
    </message>
    <message>
        <source>не может быть больше наибольшего размера расчетного массива (%1 м)</source>
        <translation>cannot be larger than the largest dimension of the calculation block (%1 m)</translation>
    </message>
</context>
<context>
    <name>InputCheck</name>
    <message>
        <source>Файла «%1» нет.</source>
        <translation>File “%1” does not exist.</translation>
    </message>
    <message>
        <source>значение не задано.</source>
        <translation>no value is given.</translation>
    </message>
    <message>
        <source>«%1» не число.</source>
        <translation>“%1” is not a number.</translation>
    </message>
    <message>
        <source>«%1» не целое число.</source>
        <translation>“%1” is not an integer.</translation>
    </message>
    <message>
        <source>расчетный период 0 месяцев: расчет даст только первый месяц от начальной температуры грунта, и его пиковые теплопотери — начальный прогрев, а не климат.</source>
        <translation>a calculation period of 0 months: the calculation would give only the first month from the initial soil temperature, and its peak heat losses are the initial warm-up, not the climate.</translation>
    </message>
    <message>
        <source>период результатов 0 месяцев: расчет не даст ни одного результата.</source>
        <translation>a results period of 0 months: the calculation would give no result.</translation>
    </message>
    <message>
        <source>период результатов (%1 мес.) длиннее расчетного периода (%2 мес.): в результаты вошел бы первый месяц расчета, и пиковые теплопотери дал бы начальный прогрев грунта, а не климат. Период результатов должен быть не длиннее расчетного.</source>
        <translation>the results period (%1 months) is longer than the calculation period (%2 months): the results would include the calculation&apos;s first month, and the peak heat losses would come from the soil&apos;s initial warm-up, not from the climate. The results period must be no longer than the calculation period.</translation>
    </message>
    <message>
        <source>шаг по времени должен быть больше нуля.</source>
        <translation>the time step must be greater than zero.</translation>
    </message>
    <message>
        <source>для расчета по часовым климатическим данным нужен файл «%1» в рабочей папке (его дает импорт EPW на вкладке «Климатические данные»). %2</source>
        <translation>a calculation with hourly climate data needs the file “%1” in the working folder (the EPW import on the “Climate data” tab makes it). %2</translation>
    </message>
    <message>
        <source>при импорте климатических данных на каждый шаг берется следующая часовая запись, а шаг %1 с не равен часу: климат года пойдет быстрее или медленнее календаря. Обычно шаг 3600 с.</source>
        <translation>with imported climate data each step takes the next hourly record, but the step of %1 s is not an hour: the year&apos;s climate would run faster or slower than the calendar. The usual step is 3600 s.</translation>
    </message>
    <message>
        <source>число уровней должно быть не меньше одного.</source>
        <translation>the number of levels must be at least one.</translation>
    </message>
    <message>
        <source>таких температур у грунта, воздуха и помещений не бывает</source>
        <translation>no soil, air or room has such temperatures</translation>
    </message>
    <message>
        <source>размер расчетного массива</source>
        <translation>calculation block size</translation>
    </message>
    <message>
        <source>тепло подвала не уходит в грунт на километр</source>
        <translation>a basement’s heat does not reach a kilometre into the soil</translation>
    </message>
    <message>
        <source>размер здания</source>
        <translation>building size</translation>
    </message>
    <message>
        <source>подземной части здания больше километра не бывает</source>
        <translation>no underground part of a building is larger than a kilometre</translation>
    </message>
    <message>
        <source>глубина здания</source>
        <translation>building depth</translation>
    </message>
    <message>
        <source>подвалов глубже 100 м не бывает</source>
        <translation>no basement is deeper than 100 m</translation>
    </message>
    <message>
        <source>шаг сетки</source>
        <translation>grid step</translation>
    </message>
    <message>
        <source>шаг меньше миллиметра не поместится в память, больше 10 м не различит стены и уровни</source>
        <translation>a step below a millimetre does not fit in memory, one above 10 m does not resolve walls and levels</translation>
    </message>
    <message>
        <source>полуширина зоны промерзания</source>
        <translation>half-width of the freezing band</translation>
    </message>
    <message>
        <source>зона не может быть отрицательной или шире всех температур</source>
        <translation>the band cannot be negative or wider than all temperatures</translation>
    </message>
    <message>
        <source>температура</source>
        <translation>temperature</translation>
    </message>
    <message>
        <source>высота уровня</source>
        <translation>level height</translation>
    </message>
    <message>
        <source>уровень ниже сантиметра не отделяет помещений, а выше 100 м не бывает</source>
        <translation>a level below a centimetre separates no rooms, and none is higher than 100 m</translation>
    </message>
    <message>
        <source>плотность грунта</source>
        <translation>soil density</translation>
    </message>
    <message>
        <source> кг/м³</source>
        <translation> kg/m³</translation>
    </message>
    <message>
        <source>грунт не легче торфа и не тяжелее руды</source>
        <translation>no soil is lighter than peat or heavier than ore</translation>
    </message>
    <message>
        <source>температура замерзания грунта</source>
        <translation>soil freezing temperature</translation>
    </message>
    <message>
        <source>вода в грунте замерзает не выше 0 °C, даже сильно засоленная — не ниже -60 °C</source>
        <translation>water in soil freezes not above 0 °C and, even strongly salted, not below -60 °C</translation>
    </message>
    <message>
        <source>удельная теплоемкость грунта</source>
        <translation>soil specific heat</translation>
    </message>
    <message>
        <source> Дж/(кг·К)</source>
        <translation> J/(kg·K)</translation>
    </message>
    <message>
        <source>у минералов она около 800, у воды 4200 Дж/(кг·К); значение в кДж — частая описка</source>
        <translation>minerals have about 800, water 4200 J/(kg·K); a value in kJ is a common slip</translation>
    </message>
    <message>
        <source>теплопроводность грунта</source>
        <translation>soil thermal conductivity</translation>
    </message>
    <message>
        <source> Вт/(м·К)</source>
        <translation> W/(m·K)</translation>
    </message>
    <message>
        <source>грунт проводит тепло не хуже воздуха и не лучше кварцита</source>
        <translation>soil conducts heat no worse than air and no better than quartzite</translation>
    </message>
    <message>
        <source>температура воздуха</source>
        <translation>air temperature</translation>
    </message>
    <message>
        <source>амплитуда температуры воздуха</source>
        <translation>air temperature amplitude</translation>
    </message>
    <message>
        <source>суточный размах шире любого климата</source>
        <translation>a daily swing wider than any climate</translation>
    </message>
    <message>
        <source>скорость ветра</source>
        <translation>wind velocity</translation>
    </message>
    <message>
        <source> м/с</source>
        <translation> m/s</translation>
    </message>
    <message>
        <source>такого ветра не бывает (сильнейший порыв — 113 м/с)</source>
        <translation>there is no such wind (the strongest gust measured is 113 m/s)</translation>
    </message>
    <message>
        <source>солнечная радиация</source>
        <translation>solar irradiance</translation>
    </message>
    <message>
        <source> Вт/м²</source>
        <translation> W/m²</translation>
    </message>
    <message>
        <source>столько солнце не дает (над атмосферой 1361 Вт/м²)</source>
        <translation>the sun gives no more (1361 W/m² above the atmosphere)</translation>
    </message>
    <message>
        <source>поглощательная способность грунта</source>
        <translation>soil solar absorptance</translation>
    </message>
    <message>
        <source>грунт поглощает не больше падающего излучения</source>
        <translation>soil absorbs no more than the incident radiation</translation>
    </message>
    <message>
        <source>коэффициент теплоотдачи внутренней поверхности</source>
        <translation>indoor surface heat transfer coefficient</translation>
    </message>
    <message>
        <source> Вт/(м²·К)</source>
        <translation> W/(m²·K)</translation>
    </message>
    <message>
        <source>конвекция с излучением в помещении дают около 8, даже сильный обдув — не больше 100</source>
        <translation>convection and radiation in a room give about 8, even strong forced air no more than 100</translation>
    </message>
    <message>
        <source>заглубление утепленной стены</source>
        <translation>depth of the insulated wall</translation>
    </message>
    <message>
        <source>толщина слоя</source>
        <translation>layer thickness</translation>
    </message>
    <message>
        <source>слоев тоньше микрометра и толще 10 м в ограждениях не бывает</source>
        <translation>no enclosure layer is thinner than a micrometre or thicker than 10 m</translation>
    </message>
    <message>
        <source>удельная теплоемкость слоя</source>
        <translation>layer specific heat</translation>
    </message>
    <message>
        <source>у строительных материалов от 100 (металлы) до 4200 (вода) Дж/(кг·К); значение в кДж — частая описка</source>
        <translation>building materials have 100 (metals) to 4200 (water) J/(kg·K); a value in kJ is a common slip</translation>
    </message>
    <message>
        <source>плотность слоя</source>
        <translation>layer density</translation>
    </message>
    <message>
        <source>материалов легче аэрогеля и тяжелее осмия не бывает</source>
        <translation>no material is lighter than aerogel or heavier than osmium</translation>
    </message>
    <message>
        <source>теплопроводность слоя</source>
        <translation>layer thermal conductivity</translation>
    </message>
    <message>
        <source>вакуумные панели проводят около 0,004, медь — 400 Вт/(м·К)</source>
        <translation>vacuum panels conduct about 0.004, copper 400 W/(m·K)</translation>
    </message>
    <message>
        <source>%1 «%2»%3 вне возможного: от %4 до %5%3 — %6.</source>
        <translation>%1 “%2”%3 is beyond what is possible: %4 to %5%3 — %6.</translation>
    </message>
    <message>
        <source>сумма высот %1 уровней %2 м не равна глубине здания «%3» м («%4»): уровень ниже пола или пол выше последнего уровня передали бы одному уровню потери пола, а другому — никаких. Исправьте высоты уровней или глубину здания (при сохранении окно ставит глубину здания равной сумме высот).</source>
        <translation>the heights of the %1 levels add up to %2 m, not to the building depth of “%3” m (“%4”): a level below the floor or a floor above the last level would give one level the floor’s loss and another none. Correct the level heights or the building depth (saving the levels in the window sets the building depth to the sum of the heights).</translation>
    </message>
    <message>
        <source>влажность грунта</source>
        <translation>soil moisture</translation>
    </message>
    <message>
        <source>вода в кубометре грунта плотностью %1 кг/м³ не может весить больше кубометра воды</source>
        <translation>the water in a cubic metre of soil of density %1 kg/m³ cannot weigh more than a cubic metre of water</translation>
    </message>
    <message>
        <source>утепленная стена заглублена на «%1» м, ниже пола здания (глубина здания «%2» м).</source>
        <translation>the insulated wall reaches “%1” m deep, below the building’s floor (building depth “%2” m).</translation>
    </message>
    <message>
        <source>у ограждения «%1» нет ни одного слоя.</source>
        <translation>enclosure “%1” has no layer.</translation>
    </message>
    <message>
        <source>глубина</source>
        <translation>depth</translation>
    </message>
    <message>
        <source>длина</source>
        <translation>length</translation>
    </message>
    <message>
        <source>ширина</source>
        <translation>width</translation>
    </message>
    <message>
        <source>%1 расчетного массива «%2» м не больше, чем у здания («%3» м, «%4»): вокруг здания не остается грунта. Массив должен быть больше здания.</source>
        <translation>the %1 of the calculation block “%2” m is not larger than the building’s (“%3” m, “%4”): no soil is left around the building. The block must be larger than the building.</translation>
    </message>
    <message>
        <source>расчетный период «%1» мес. вне календаря: от 0 до %2 мес.</source>
        <translation>the calculation period of “%1” months is outside the calendar: 0 to %2 months.</translation>
    </message>
    <message>
        <source>период результатов «%1» мес. не может быть отрицательным.</source>
        <translation>the results period of “%1” months cannot be negative.</translation>
    </message>
    <message>
        <source>шаг по времени %1 с длиннее месяца: не больше %2 с.</source>
        <translation>the time step of %1 s is longer than a month: at most %2 s.</translation>
    </message>
    <message>
        <source>число уровней «%1» больше допустимого: не больше %2.</source>
        <translation>the level count “%1” is above the limit: at most %2.</translation>
    </message>
    <message>
        <source>Раздел «%1», параметр «%2»: %3</source>
        <translation>Section “%1”, entry “%2”: %3</translation>
    </message>
    <message>
        <source>Файл «%1», раздел «%2», параметр «%3»: %4</source>
        <translation>File “%1”, section “%2”, entry “%3”: %4</translation>
    </message>
    <message>
        <source>Внимание: %1</source>
        <translation>Note: %1</translation>
    </message>
    <message>
        <source>Расчетная температура наружного воздуха (--design-temperature) %1 °C вне возможного: от %2 до %3 °C — холоднее -70 °C и теплее 30 °C расчетных зим не бывает.</source>
        <translation>The outdoor design temperature (--design-temperature) %1 °C is beyond what is possible: %2 to %3 °C — no design winter is colder than -70 °C or warmer than 30 °C.</translation>
    </message>
    <message>
        <source>Расчетная температура наружного воздуха (--design-temperature) %1 °C не холоднее самого холодного помещения (%2 °C): потери по зонам вышли бы нулевыми или отрицательными.</source>
        <translation>The outdoor design temperature (--design-temperature) %1 °C is not colder than the coldest room (%2 °C): the zone method’s losses would come out zero or negative.</translation>
    </message>
    <message>
        <source>Удельные потери через стык стен ψ (--psi) %1 Вт/(м·К) вне возможного: от 0 до %2 Вт/(м·К) — без --psi ψ берется по формуле здания, у проверенных подвалов от 0,6 до 2,5.</source>
        <translation>The linear loss of the wall junction ψ (--psi) %1 W/(m·K) is beyond what is possible: 0 to %2 W/(m·K) — without --psi, ψ is taken from the building’s formula, 0.6 to 2.5 on the basements checked.</translation>
    </message>
    <message>
        <source>Отношение шагов сеток (--ratio) %1 вне допустимого: от %2 до %3 — при меньшем разности сеток тонут в погрешности итераций, при большем грубые сетки не различают здания.</source>
        <translation>The ratio of the grids’ spacings (--ratio) %1 is outside what can be used: %2 to %3 — with a smaller one the differences of the grids drown in the iterations’ error, with a larger one the coarse grids do not resolve the building.</translation>
    </message>
    <message>
        <source>шаг «%1» м слишком крупен для глубины здания «%2» м: здание заняло бы узлов сетки: %3, а нужно не меньше двух. Уменьшите шаг.</source>
        <translation>the step “%1” m is too coarse for the building depth “%2” m: the building would take %3 grid nodes, and at least two are needed. Reduce the step.</translation>
    </message>
    <message>
        <source>при шаге по координате «%1» м заглубление «%2» м дает узлов сетки: %3, а нужно от 1 до %4 (узлов по глубине здания).</source>
        <translation>with a coordinate step of “%1” m the depth “%2” m gives %3 grid nodes; 1 to %4 (the building’s nodes in depth) are needed.</translation>
    </message>
    <message>
        <source>%1 расчетного массива «%2» м больше, чем у здания («%3» м), меньше чем на два шага по координате («%4» м): за зданием должно остаться не меньше двух узлов грунта.</source>
        <translation>the %1 of the calculation block “%2” m exceeds the building’s (“%3” m) by less than two coordinate steps (“%4” m): at least two soil nodes must remain beyond the building.</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Число температурных уровней «%1» больше допустимого: не больше %2.</source>
        <translation>The number of temperature levels “%1” is more than allowed: at most %2.</translation>
    </message>
</context>
<context>
    <name>Norms</name>
    <message>
        <source>делитель равен нулю</source>
        <translation>the divisor is zero</translation>
    </message>
    <message>
        <source>отношение не определено</source>
        <translation>the ratio is undefined</translation>
    </message>
    <message>
        <source>расчет</source>
        <translation>calculation</translation>
    </message>
    <message>
        <source>зонный метод</source>
        <translation>zone method</translation>
    </message>
    <message>
        <source>Пол</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>январь</source>
        <translation>January</translation>
    </message>
    <message>
        <source>февраль</source>
        <translation>February</translation>
    </message>
    <message>
        <source>март</source>
        <translation>March</translation>
    </message>
    <message>
        <source>апрель</source>
        <translation>April</translation>
    </message>
    <message>
        <source>май</source>
        <translation>May</translation>
    </message>
    <message>
        <source>июнь</source>
        <translation>June</translation>
    </message>
    <message>
        <source>июль</source>
        <translation>July</translation>
    </message>
    <message>
        <source>август</source>
        <translation>August</translation>
    </message>
    <message>
        <source>сентябрь</source>
        <translation>September</translation>
    </message>
    <message>
        <source>октябрь</source>
        <translation>October</translation>
    </message>
    <message>
        <source>ноябрь</source>
        <translation>November</translation>
    </message>
    <message>
        <source>декабрь</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Самый холодный месяц климатической таблицы: %1; расчетная наружная температура зонного метода %2 °C</source>
        <translation>The coldest month of the climate table: %1; the zone method&apos;s design outdoor temperature %2 °C</translation>
    </message>
    <message>
        <source>U_bf = %1 Вт/(м²·К), U_bw = %2 Вт/(м²·К), H_g блока = %3 Вт/К, δ = %4 м, ψ = %5 Вт/(м·К)</source>
        <translation>U_bf = %1 W/(m²·K), U_bw = %2 W/(m²·K), H_g of the block = %3 W/K, δ = %4 m, ψ = %5 W/(m·K)</translation>
    </message>
    <message>
        <source>ISO 13370: A = %1 м², P = %2 м, B&apos; = %3 м, z = %4 м, d_t = %5 м, d_w = %6 м (верх %7 м), %8</source>
        <translation>ISO 13370: A = %1 m², P = %2 m, B&apos; = %3 m, z = %4 m, d_t = %5 m, d_w = %6 m (upper %7 m), %8</translation>
    </message>
    <message>
        <source>в периоде вывода результатов нет самого холодного месяца</source>
        <translation>the results period does not hold the coldest month</translation>
    </message>
    <message>
        <source>уровень не задан в таблице уровней</source>
        <translation>the level is not given in the table of levels</translation>
    </message>
    <message>
        <source>высота уровня отрицательна или не число</source>
        <translation>the level&apos;s height is negative or not a number</translation>
    </message>
    <message>
        <source>уровень лежит ниже пола здания</source>
        <translation>the level lies below the building&apos;s floor</translation>
    </message>
    <message>
        <source>толщина или сопротивление ограждения не определены (слой с теплопроводностью не больше нуля?)</source>
        <translation>an enclosure&apos;s thickness or resistance is undefined (a layer with a conductivity of zero or less?)</translation>
    </message>
    <message>
        <source>нет ни одного уровня: температура помещения над полом не задана</source>
        <translation>there is no level: the room temperature above the floor is not given</translation>
    </message>
    <message>
        <source>площадь пола здания равна нулю: длина и ширина здания должны быть больше нуля</source>
        <translation>the building&apos;s floor area is zero: the building&apos;s length and width must be greater than zero</translation>
    </message>
    <message>
        <source>глубина подвала равна нулю: метод для отапливаемого подвала не применим</source>
        <translation>the basement&apos;s depth is zero: the heated-basement method does not apply</translation>
    </message>
    <message>
        <source>теплопроводность талого грунта должна быть больше нуля</source>
        <translation>the thermal conductivity of thawed soil must be greater than zero</translation>
    </message>
    <message>
        <source>температуропроводность талого грунта должна быть больше нуля (плотность, влажность, теплоемкость)</source>
        <translation>the thermal diffusivity of thawed soil must be greater than zero (density, moisture, heat capacity)</translation>
    </message>
    <message>
        <source>коэффициенты теплообмена на поверхностях должны быть больше нуля</source>
        <translation>the surface heat transfer coefficients must be greater than zero</translation>
    </message>
    <message>
        <source>ψ примыкания не число</source>
        <translation>the junction&apos;s ψ is not a number</translation>
    </message>
    <message>
        <source>глубина здания не определена</source>
        <translation>the building&apos;s depth is undefined</translation>
    </message>
    <message>
        <source>расчетная наружная температура не число</source>
        <translation>the design outdoor temperature is not a number</translation>
    </message>
</context>
<context>
    <name>Parameters</name>
    <message>
        <source>не целое число</source>
        <translation>not an integer</translation>
    </message>
    <message>
        <source>не число</source>
        <translation>not a number</translation>
    </message>
    <message>
        <source>вне диапазона чисел одинарной точности</source>
        <translation>out of the single-precision range</translation>
    </message>
    <message>
        <source>Раздел «%1», параметр «%2»: нет в файле, принято %3.</source>
        <translation>Section “%1”, parameter “%2”: not in the file; %3 taken.</translation>
    </message>
    <message>
        <source>Раздел «%1», параметр «%2»: значение «%3» — %4, принято %5.</source>
        <translation>Section “%1”, parameter “%2”: the value “%3” is %4; %5 taken.</translation>
    </message>
    <message>
        <source>0 (один слой)</source>
        <translation>0 (one layer)</translation>
    </message>
    <message>
        <source>0 (выключено)</source>
        <translation>0 (off)</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Папка для отчета «%1» не найдена</source>
        <translation>Folder for the report “%1” not found</translation>
    </message>
    <message>
        <source>Не удалось создать папку отчета в «%1»: %2</source>
        <translation>Could not create the report folder in “%1”: %2</translation>
    </message>
</context>
<context>
    <name>ResultsView</name>
    <message>
        <source>%1 на %2 м.</source>
        <translation>%1 by %2 m.</translation>
    </message>
    <message>
        <source>Результаты не совпадают с размерами здания в окне результатов</source>
        <translation>The results do not match the building&apos;s dimensions in the results window</translation>
    </message>
    <message>
        <source>Сумма считается по таблице узлов: сначала нажмите &quot;По узлам&quot;</source>
        <translation>The sum is taken from the table of nodes: press &quot;By nodes&quot; first</translation>
    </message>
</context>
<context>
    <name>Run</name>
    <message>
        <source>Глубина здания должна занимать не меньше двух узлов сетки (получено узлов: %1).</source>
        <translation>The depth of the building must span at least two grid nodes (nodes obtained: %1).</translation>
    </message>
    <message>
        <source>Длина здания должна занимать не меньше одного узла сетки (получено: %1).</source>
        <translation>The length of the building must span at least one grid node (obtained: %1).</translation>
    </message>
    <message>
        <source>Ширина здания должна занимать не меньше одного узла сетки (получено: %1).</source>
        <translation>The width of the building must span at least one grid node (obtained: %1).</translation>
    </message>
    <message>
        <source>Глубина утепленной стены должна давать от 1 до %1 узлов сетки (получено: %2).</source>
        <translation>The depth of the insulated wall must give 1 to %1 grid nodes (obtained: %2).</translation>
    </message>
    <message>
        <source>Глубина расчетной области должна быть не меньше чем на два шага сетки больше глубины здания.</source>
        <translation>The depth of the calculation domain must exceed the depth of the building by at least two grid steps.</translation>
    </message>
    <message>
        <source>Длина расчетной области должна быть не меньше чем на два шага сетки больше длины здания.</source>
        <translation>The length of the calculation domain must exceed the length of the building by at least two grid steps.</translation>
    </message>
    <message>
        <source>Ширина расчетной области должна быть не меньше чем на два шага сетки больше ширины здания.</source>
        <translation>The width of the calculation domain must exceed the width of the building by at least two grid steps.</translation>
    </message>
    <message>
        <source>Расчетная сетка слишком велика: поля температур не помещаются в память (%1 ГБ).</source>
        <translation>The calculation grid is too large: the temperature fields do not fit in memory (%1 GB).</translation>
    </message>
    <message>
        <source>Расчет прерван пользователем</source>
        <translation>The calculation was stopped by the user</translation>
    </message>
    <message>
        <source>нижняя (под полом)</source>
        <translation>bottom (below the floor)</translation>
    </message>
    <message>
        <source>по длине (за стеной 2)</source>
        <translation>lengthwise (beyond wall 2)</translation>
    </message>
    <message>
        <source>по ширине (за стеной 1)</source>
        <translation>widthwise (beyond wall 1)</translation>
    </message>
    <message>
        <source>%1 — %2 м</source>
        <translation>%1 — %2 m</translation>
    </message>
    <message>
        <source>Внимание: грани расчетного массива ближе %1 м к зданию (%2). Грани массива не пропускают тепло, поэтому пиковые теплопотери нижних уровней получаются заниженными; увеличьте массив. Расчет продолжается.</source>
        <translation>Note: faces of the soil block are closer than %1 m to the building (%2). The block&apos;s faces let no heat through, so the peak heat losses of the lower levels come out too low; enlarge the block. The calculation goes on.</translation>
    </message>
    <message>
        <source>Отчет в электронную таблицу здесь недоступен.</source>
        <translation>The spreadsheet report is not available here.</translation>
    </message>
    <message>
        <source>Шаг по времени (%1 с) длиннее месяца: в месяце %2 расчета нет ни одного шага.</source>
        <translation>The time step (%1 s) is longer than a month: month %2 of the calculation has no step.</translation>
    </message>
    <message>
        <source>Слой %1 ограждения «%2» («%3») толщиной %4 м тоньше, чем различает сетка с наименьшим шагом %5 м (не меньше %6 м).</source>
        <translation>Layer %1 of the enclosure “%2” (“%3”), %4 m thick, is thinner than the grid with the finest step %5 m can tell apart (at least %6 m).</translation>
    </message>
    <message>
        <source>Сетка консервативной модели слишком велика: %1 узлов не помещаются в память (наименьший шаг «Finest step» %2 м, рост «Grid growth» %3, наибольший шаг «Coarsest step» %4 м).</source>
        <translation>The conservative model&apos;s grid is too large: %1 nodes do not fit in memory (finest step “Finest step” %2 m, growth “Grid growth” %3, coarsest step “Coarsest step” %4 m).</translation>
    </message>
    <message>
        <source>Файл климата «%1» содержит %2 записей из %3: остальные часы года взяты из прежних данных.</source>
        <translation>Climate file “%1” holds %2 records of %3: the other hours of the year are taken from the earlier data.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: это не обычный файл</source>
        <translation>Could not read file “%1”: it is not a regular file</translation>
    </message>
    <message>
        <source>файлы температур поверхности</source>
        <translation>the surface temperature files</translation>
    </message>
    <message>
        <source>отчет в электронной таблице</source>
        <translation>the spreadsheet report</translation>
    </message>
    <message>
        <source>потери уровней %1</source>
        <translation>losses of levels %1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Расчет завершен без результата: ни один шаг периода вывода не превысил начальных значений (%1)</source>
        <translation>The calculation ended without a result: no step of the results period exceeded the start values (%1)</translation>
    </message>
    <message>
        <source>потоки стены 1</source>
        <translation>wall 1 flows</translation>
    </message>
    <message>
        <source>потоки стены 2</source>
        <translation>wall 2 flows</translation>
    </message>
    <message>
        <source>потоки пола</source>
        <translation>floor flows</translation>
    </message>
    <message>
        <source>потери всего пола</source>
        <translation>the whole floor&apos;s losses</translation>
    </message>
    <message>
        <source>глубина %1 м, длина %2 м, ширина %3 м</source>
        <translation>depth %1 m, length %2 m, width %3 m</translation>
    </message>
    <message>
        <source>Месяц %1: температура %2 °C в узле (%3) вне того, что допускают границы (от %4 до %5 °C). Расчет остановлен, результаты не записаны; уменьшите шаг по времени или измените сетку.</source>
        <translation>Month %1: a temperature of %2 °C at the node (%3) lies outside what the boundaries allow (%4 to %5 °C). The calculation was stopped and no results were written; shorten the time step or change the grid.</translation>
    </message>
    <message>
        <source>Месяц %1: шаг по времени не сошелся и после дробления (невязка %2 от потока тепла, наибольшая в узле: %3). Расчет остановлен, результаты не записаны; уменьшите шаг по времени или измените сетку.</source>
        <translation>Month %1: a time step did not converge even when cut into parts (residual %2 of the heat flow, largest at the node: %3). The calculation was stopped and no results were written; shorten the time step or change the grid.</translation>
    </message>
    <message>
        <source>Внимание: ограждение отдает тепло за шаг по времени быстрее, чем его может учесть стандартная модель грунта (число Фурье эквивалентного слоя a·Δt/Δx² больше %1: %2). Пиковые потери через него получаются заниженными, вплоть до отрицательных. Выберите точную модель грунта («Модель грунта» на вкладке «Расчет», Conservative model=1), уменьшите шаг по времени или проверьте толщину слоев. Расчет продолжается.</source>
        <translation>Note: an enclosure gives off heat within a time step faster than the standard soil model can follow (the Fourier number a·Δt/Δx² of the equivalent layer is above %1: %2). The peak losses through it come out too low, down to negative values. Choose the accurate soil model (“Soil model” on the tab “Calculation”, Conservative model=1), shorten the time step or check the thickness of the layers. The calculation goes on.</translation>
    </message>
</context>
<context>
    <name>Runner</name>
    <message>
        <source>--lang: ожидается en или ru, а не «%1»</source>
        <translation>--lang: expected en or ru, not “%1”</translation>
    </message>
    <message>
        <source>Оценка погрешности сетки, отношение шагов %1:</source>
        <translation>Grid error estimate, ratio of steps %1:</translation>
    </message>
    <message>
        <source>заданная</source>
        <translation>as given</translation>
    </message>
    <message>
        <source>грубее в r</source>
        <translation>coarser by r</translation>
    </message>
    <message>
        <source>грубее в r²</source>
        <translation>coarser by r²</translation>
    </message>
    <message>
        <source>сетка %1 (%2): %3</source>
        <translation>grid %1 (%2): %3</translation>
    </message>
    <message>
        <source>Вт</source>
        <translation>W</translation>
    </message>
    <message>
        <source>, порядок %1</source>
        <translation>, order %1</translation>
    </message>
    <message>
        <source>, экстраполяция %1 Вт</source>
        <translation>, extrapolated %1 W</translation>
    </message>
    <message>
        <source>Таблица: %1; время %2 с</source>
        <translation>Table: %1; time %2 s</translation>
    </message>
    <message>
        <source>Файл климата («--out») «%1» — это сам файл погоды «%2»: импорт записал бы климат поверх погоды. Укажите другой файл.</source>
        <translation>The climate file (“--out”) “%1” is the weather file “%2” itself: the import would write the climate over the weather. Name another file.</translation>
    </message>
    <message>
        <source>Записано %1 часовых записей в %2</source>
        <translation>Wrote %1 hourly records to %2</translation>
    </message>
    <message>
        <source>Файл параметров «%1» не найден</source>
        <translation>Parameter file “%1” not found</translation>
    </message>
    <message>
        <source>В файле «%1» нет ни одного параметра расчета: файл пуст, в другом формате, с концами строк CR или в кодировке UTF-16 без метки порядка байтов</source>
        <translation>File “%1” holds no calculation parameter: the file is empty, in another format, with CR line ends or in UTF-16 without a byte order mark</translation>
    </message>
    <message>
        <source>Предупреждение: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>Строгая проверка (--strict): в файле «%1» у перечисленных уровней и слоев %2 записей нет или они не читаются, первая: %3</source>
        <translation>Strict check (--strict): in file “%1”, %2 entries of the listed levels and layers are missing or unreadable, the first: %3</translation>
    </message>
    <message>
        <source>Десятичный разделитель «%1» (--decimal-separator) не годится: %2</source>
        <translation>Decimal separator “%1” (--decimal-separator) cannot be used: %2</translation>
    </message>
    <message>
        <source>нужен один знак.</source>
        <translation>one character is needed.</translation>
    </message>
    <message>
        <source>нужен видимый знак ASCII.</source>
        <translation>a visible ASCII character is needed.</translation>
    </message>
    <message>
        <source>цифра — часть числа.</source>
        <translation>a digit is part of a number.</translation>
    </message>
    <message>
        <source>знак — часть числа.</source>
        <translation>a sign is part of a number.</translation>
    </message>
    <message>
        <source>буква порядка — часть числа (1E5).</source>
        <translation>the exponent letter is part of a number (1E5).</translation>
    </message>
    <message>
        <source>этим знаком разделены поля файлов климата, и -34;2 прочиталось бы как два числа.</source>
        <translation>it separates the fields of climate files, and -34;2 would read as two numbers.</translation>
    </message>
    <message>
        <source>Не удалось создать папку «%1»: %2</source>
        <translation>Could not create folder “%1”: %2</translation>
    </message>
    <message>
        <source>Не удалось открыть папку «%1»: %2</source>
        <translation>Could not open folder “%1”: %2</translation>
    </message>
    <message>
        <source>Папка результатов «%1» занята другим расчетом: результаты двух расчетов в одной папке смешались бы. Дождитесь его окончания или укажите другую папку (--out).</source>
        <translation>Results folder “%1” is in use by another calculation: the results of two calculations in one folder would mix. Wait until it ends or name another folder (--out).</translation>
    </message>
    <message>
        <source>Не удалось заблокировать папку «%1»: %2</source>
        <translation>Could not lock folder “%1”: %2</translation>
    </message>
    <message>
        <source>Не удалось создать папку «%1»: она уже есть</source>
        <translation>Could not create folder “%1”: it already exists</translation>
    </message>
    <message>
        <source>На диске папки результатов «%1» свободно %2 МБ, а результаты займут около %3 МБ: освободите место или укажите другую папку (--out).</source>
        <translation>The disk of results folder “%1” has %2 MB free, but the results will take about %3 MB: free some space or name another folder (--out).</translation>
    </message>
    <message>
        <source>Не хватило памяти для файла «%1».</source>
        <translation>Not enough memory for file “%1”.</translation>
    </message>
    <message>
        <source>рисунки</source>
        <translation>pictures</translation>
    </message>
    <message>
        <source>ничего</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>месяц %1 из %2</source>
        <translation>month %1 of %2</translation>
    </message>
    <message>
        <source>Потоков задано %1, ядер %2: расчет идет в %2 потоках.</source>
        <translation>%1 threads asked for, %2 cores: the calculation runs in %2 threads.</translation>
    </message>
    <message>
        <source>Период вывода результатов («Results period») равен 0: расчет не даст ни одного результата.</source>
        <translation>The results period (“Results period”) is 0: the calculation would give no result at all.</translation>
    </message>
    <message>
        <source>Период вывода результатов («Results period») «%1» мес. длиннее всего расчета: расчетный период («Calculation period») «%2» мес. и первый месяц, %3 мес.</source>
        <translation>The results period (“Results period”) of “%1” months is longer than the whole calculation: the calculation period (“Calculation period”) of “%2” months and the first month, %3 months.</translation>
    </message>
    <message>
        <source>Внимание: период вывода результатов («Results period») «%1» мес. включает первый месяц расчета: пиковые теплопотери может дать начальный прогрев грунта, а не климат. Расчет продолжается.</source>
        <translation>Note: the results period (“Results period”) of “%1” months includes the first month of the calculation: the peak heat losses may come from the initial warm-up of the soil rather than from the climate. The calculation goes on.</translation>
    </message>
    <message>
        <source>%1; результаты не записаны, прежние файлы в «%2» оставлены как были.</source>
        <translation>%1; no results written, the earlier files in “%2” are left as they were.</translation>
    </message>
    <message>
        <source>Расчет завершен, но не все результаты записаны. Не записаны: %1. Результаты в «%2» остались прежними целиком: новые файлы без недостающих не перенесены.</source>
        <translation>The calculation finished, but not all results were written. Not written: %1. The results in “%2” are the earlier ones, all of them: the new files were not moved in without the missing ones.</translation>
    </message>
    <message>
        <source>Расчет завершен, но не все результаты записаны. Записаны: %1. Не записаны: %2.</source>
        <translation>The calculation finished, but not all results were written. Written: %1. Not written: %2.</translation>
    </message>
    <message>
        <source>Расчет завершен: %1 мес., %2 шагов; результаты в %3</source>
        <translation>Calculation finished: %1 months, %2 steps; results in %3</translation>
    </message>
    <message>
        <source>Не хватило памяти для расчета (поля температур и таблицы результатов сетки): уменьшите расчетную область или увеличьте шаг сетки.</source>
        <translation>Not enough memory for the calculation (the temperature fields and the grid&apos;s result tables): make the calculation domain smaller or the grid step larger.</translation>
    </message>
    <message>
        <source>пустое имя</source>
        <translation>an empty name</translation>
    </message>
    <message>
        <source>это сама папка исследования</source>
        <translation>that is the study&apos;s folder itself</translation>
    </message>
    <message>
        <source>это папка над папкой исследования</source>
        <translation>that is the folder above the study&apos;s folder</translation>
    </message>
    <message>
        <source>так называется сводка исследования</source>
        <translation>that is the name of the study&apos;s summary</translation>
    </message>
    <message>
        <source>готово за %1 с</source>
        <translation>done in %1 s</translation>
    </message>
    <message>
        <source>Имя файла «%1» не годится для папки результатов: «%2» — %3; расчет этого файла не выполнен, переименуйте файл</source>
        <translation>The name of file “%1” cannot name a results folder: “%2” is %3; this file was not calculated, rename it</translation>
    </message>
    <message>
        <source>Папка результатов «%1» уже занята файлом «%2»</source>
        <translation>Results folder “%1” is already taken by file “%2”</translation>
    </message>
    <message>
        <source>Не удалось запустить поток для параллельных расчетов (%1): одновременных расчетов %2.</source>
        <translation>Could not start a thread for parallel calculations (%1): %2 calculations at a time.</translation>
    </message>
    <message>
        <source>Исследование завершено: файлов %1, с ошибкой %2; сводка в %3</source>
        <translation>Study finished: %1 files, %2 with an error; summary in %3</translation>
    </message>
    <message>
        <source>Не задана папка вариантов (--out DIR).</source>
        <translation>No folder for the variants given (--out DIR).</translation>
    </message>
    <message>
        <source>Вариантов %1 — больше %2: столько файлов параметров записывается только с подтверждением --yes.</source>
        <translation>%1 variants, more than %2: that many parameter files are written only when confirmed with --yes.</translation>
    </message>
    <message>
        <source>Вариант %1 заменил бы сам основной файл %2: задайте другую папку (--out).</source>
        <translation>Variant %1 would replace the base file %2 itself: name another folder (--out).</translation>
    </message>
    <message>
        <source>Записано файлов параметров: %1 в %2</source>
        <translation>Parameter files written: %1 to %2</translation>
    </message>
    <message>
        <source>Исследование остановлено до расчета этого файла</source>
        <translation>The study was stopped before this file was calculated</translation>
    </message>
    <message>
        <source> (сетки вне асимптотической области: погрешность оценена с порядком %1)</source>
        <translation> (the grids are outside the asymptotic range: the error is estimated with order %1)</translation>
    </message>
    <message>
        <source>Папка исследования «%1» занята другим исследованием: папки и сводки двух исследований в одной папке смешались бы. Дождитесь его окончания или укажите другую папку (--out).</source>
        <translation>Study folder “%1” is in use by another study: the folders and summaries of two studies in one folder would be mixed. Wait until it finishes or choose another folder (--out).</translation>
    </message>
    <message>
        <source>Результаты в папке «%1» перенесены не целиком: перенос прерван, в папке смешаны старые и новые файлы. Следующий расчет в эту папку завершит перенос.</source>
        <translation>The results in folder “%1” were not moved in completely: the move was interrupted and the folder holds old and new files mixed. The next run into this folder completes the move.</translation>
    </message>
    <message>
        <source>Внутренняя ошибка программы (%1): это ошибка самой программы, а не входных данных. Сообщите о ней разработчикам, приложив команду и файлы, на которых она возникла.</source>
        <translation>Internal fault of the program (%1): this is a fault of the program itself, not of its input. Please report it to the developers with the command and the files it occurred with.</translation>
    </message>
    <message>
        <source>исключение неизвестного типа</source>
        <translation>an exception of unknown type</translation>
    </message>
    <message>
        <source>%1: «%2» не число.</source>
        <translation>%1: “%2” is not a number.</translation>
    </message>
    <message>
        <source>Файл «%1»: %2</source>
        <translation>File “%1”: %2</translation>
    </message>
    <message>
        <source>уже рассчитан (%1 с), результаты в «%2» взяты как есть</source>
        <translation>already calculated (%1 s), results in “%2” taken as they are</translation>
    </message>
    <message>
        <source>%1 с</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 мин %2 с</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1 ч %2 мин</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>готово %1 из %2</source>
        <translation>done %1 of %2</translation>
    </message>
    <message>
        <source> (из них прежних %1)</source>
        <translation> (%1 of them earlier)</translation>
    </message>
    <message>
        <source>, с ошибкой %1, осталось %2</source>
        <translation>, failed %1, left %2</translation>
    </message>
    <message>
        <source>, еще около %1</source>
        <translation>, about %1 more</translation>
    </message>
    <message>
        <source>Результаты варианта «%1» в «%2» неполны или рассчитаны по другому файлу параметров: рассчитайте вариант снова (run … --resume).</source>
        <translation>The results of variant “%1” in “%2” are incomplete or were calculated from another parameter file: calculate the variant again (run … --resume).</translation>
    </message>
    <message>
        <source>Вариант «%1» не рассчитан: его результатов нет ни в одной из частей (%2).</source>
        <translation>Variant “%1” was not calculated: none of the parts (%2) holds its results.</translation>
    </message>
    <message>
        <source>Сводка исследования по частям: файлов %1, с результатами %2; сводка в %3</source>
        <translation>Summary of the study from its parts: %1 files, %2 with results; summary in %3</translation>
    </message>
    <message>
        <source>Исследование не завершено: без результатов файлов %1 из %2 (названы выше; их строки в сводке — с ошибкой).</source>
        <translation>The study is not complete: %1 of %2 files have no results (named above; their rows in the summary are errors).</translation>
    </message>
    <message>
        <source>converge: расчет на сетке файла и на двух сетках, грубее в R и R^2 раз
  (по умолчанию R = 1.41421356, корень из 2), обходится примерно в 1,5 расчета при R = sqrt 2;
  пишет DIR/convergence.csv с наблюдаемым порядком, экстраполяцией по Ричардсону
  и индексом сходимости сетки (GCI) для пика каждого уровня и суммы по полу.
vary: по файлу параметров на каждое сочетание значений в DIR, с именами по значениям
  (значения разделяются &apos;;&apos;, когда в них десятичные запятые); с --run они считаются
  как исследование со сводкой DIR/summary.csv, в начале которой варьируемые значения.
  Больше 10000 файлов — только с --yes.
--resume: файлы, результаты которых в папке целы и рассчитаны по тем же байтам файла
  (SHA-256 в study_record.csv), не считаются заново; сводка собирается по всем.
join: сводка исследования, рассчитанного частями (задания массива Slurm, GNU parallel):
  строка каждого файла из папок частей; файл без целых результатов назван, код выхода 1.
--pdf: отчет о расчете report.pdf в папке результатов (A4: исходные данные, методика,
  результаты с рисунками, сравнение с нормативными методиками, команда повторения).
--lang en|ru: язык сообщений (по умолчанию язык системы: русский, если ее локаль русская
  или не задана, иначе английский); файлы результатов от языка не зависят.
Коды выхода: 0 — успех; 1 — входные данные или файлы отвергнуты, расчет не удался;
  2 — командная строка не понята; 3 — внутренняя ошибка самой программы.
См. man kellerix-cli.
</source>
        <translation>converge: the calculation on the file&apos;s grid and on two grids coarser by R and R^2
  (default R = 1.41421356, the square root of 2), so it costs about 1.5 runs at R = sqrt 2;
  writes DIR/convergence.csv with the observed order, the Richardson-extrapolated value
  and the Grid Convergence Index of the file&apos;s grid for every level&apos;s peak and the floor total.
vary: one parameter file per combination of the values into DIR, named after the values
  (values separated by &apos;;&apos; instead when they hold decimal commas); with --run calculated as a
  study with DIR/summary.csv led by the varied values. More than 10000 files need --yes.
--resume: files whose results in the folder are whole and calculated from the same bytes of the file
  (SHA-256 in study_record.csv) are not calculated again; the summary covers them all.
join: the summary of a study calculated in parts (Slurm array tasks, GNU parallel):
  each file&apos;s row from the parts&apos; folders; a file without whole results is named, exit code 1.
--pdf: the calculation report report.pdf in the results folder (A4: input data, method,
  results with pictures, comparison with the design methods, the command that repeats the run).
--lang en|ru: the language of the messages (by default the system&apos;s: Russian when its locale
  is Russian or unset, English otherwise); result files do not depend on it.
Exit codes: 0 success; 1 input or files refused, or the calculation failed;
  2 command line not understood; 3 an internal fault of the program itself.
See man kellerix-cli.
</translation>
    </message>
    <message>
        <source>Взято из прежних расчетов без пересчета: %1</source>
        <translation>Taken from earlier calculations without calculating again: %1</translation>
    </message>
</context>
<context>
    <name>Solver</name>
    <message>
        <source>Не удалось создать поток вычислений %1 из %2: %3</source>
        <translation>Could not create calculation thread %1 of %2: %3</translation>
    </message>
</context>
<context>
    <name>Study</name>
    <message>
        <source>Сводка исследования пуста.</source>
        <translation>The study summary is empty.</translation>
    </message>
    <message>
        <source>Это не сводка исследования: нет столбцов «file» и «status».</source>
        <translation>This is not a study summary: there are no columns “file” and “status”.</translation>
    </message>
    <message>
        <source>Строка %1 сводки исследования: полей %2, а в заголовке %3.</source>
        <translation>Line %1 of the study summary: %2 fields, but %3 in the header.</translation>
    </message>
</context>
<context>
    <name>Sweep</name>
    <message>
        <source>не переключатель (целое число, 0 — выключено)</source>
        <translation>not a switch (an integer, 0 for off)</translation>
    </message>
    <message>
        <source>не номер последнего слоя от 0 (от -1 до 10)</source>
        <translation>not the number of the last layer counted from 0 (-1 to 10)</translation>
    </message>
    <message>
        <source>не целое число</source>
        <translation>not an integer</translation>
    </message>
    <message>
        <source>Параметр «%1»: значение «%2» — %3.</source>
        <translation>Parameter “%1”: the value “%2” is %3.</translation>
    </message>
    <message>
        <source>перевод строки в значении</source>
        <translation>a line break in the value</translation>
    </message>
    <message>
        <source>не число (десятичный разделитель «%1» или «.»)</source>
        <translation>not a number (decimal separator “%1” or “.”)</translation>
    </message>
    <message>
        <source>Вариант «%1» не в виде «ПАРАМЕТР=ЗНАЧЕНИЕ1,ЗНАЧЕНИЕ2,…».</source>
        <translation>Variant “%1” is not of the form “KEY=VALUE1,VALUE2,…”.</translation>
    </message>
    <message>
        <source>Вариант «%1»: не назван параметр.</source>
        <translation>Variant “%1”: no parameter named.</translation>
    </message>
    <message>
        <source>Параметр «%1»: пустой список значений.</source>
        <translation>Parameter “%1”: an empty list of values.</translation>
    </message>
    <message>
        <source>Параметр «%1»: пустое значение в списке «%2».</source>
        <translation>Parameter “%1”: an empty value in the list “%2”.</translation>
    </message>
    <message>
        <source>Не задано ни одного изменяемого параметра (--set).</source>
        <translation>No parameter to vary given (--set).</translation>
    </message>
    <message>
        <source>Раздела «%1» в файле параметров нет; разделы: %2.</source>
        <translation>The parameter file has no section “%1”; its sections: %2.</translation>
    </message>
    <message>
        <source>Параметра «%1» нет в файле параметров.</source>
        <translation>Parameter “%1” is not in the parameter file.</translation>
    </message>
    <message>
        <source>Параметра «%1» нет в файле параметров в разделе «%2» (он в разделе «%3»).</source>
        <translation>Parameter “%1” is not in section “%2” of the parameter file (it is in section “%3”).</translation>
    </message>
    <message>
        <source>Параметра «%1» нет в файле параметров в разделе «%2».</source>
        <translation>Parameter “%1” is not in section “%2” of the parameter file.</translation>
    </message>
    <message>
        <source>Параметр «%1» задан дважды.</source>
        <translation>Parameter “%1” given twice.</translation>
    </message>
    <message>
        <source>Параметр «%1»: значения «%2» и «%3» дают одно имя файла «%4».</source>
        <translation>Parameter “%1”: the values “%2” and “%3” give the same file name “%4”.</translation>
    </message>
    <message>
        <source>Параметр «%1»: уровня %2 нет, в файле уровней %3.</source>
        <translation>Parameter “%1”: there is no level %2; the file has %3 levels.</translation>
    </message>
    <message>
        <source>Параметр «%1»: слоя %2 нет, у «%3» в файле слоев %4.</source>
        <translation>Parameter “%1”: there is no layer %2; “%3” has %4 layers in the file.</translation>
    </message>
    <message>
        <source>Имена файлов вариантов вышли бы длиннее %1 байт: изменяйте меньше параметров за раз или задайте значения короче.</source>
        <translation>The variants&apos; file names would be longer than %1 bytes: vary fewer parameters at a time or give shorter values.</translation>
    </message>
    <message>
        <source>Не удалось создать папку «%1»: %2</source>
        <translation>Could not create folder “%1”: %2</translation>
    </message>
</context>
</TS>
