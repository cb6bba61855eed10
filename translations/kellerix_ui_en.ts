<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>AboutPage</name>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Расчет теплопотерь подземной части здания в промерзающий грунт</source>
        <translation>Heat loss of the underground part of a building into freezing soil</translation>
    </message>
    <message>
        <source>Страница программы</source>
        <translation>Program web page</translation>
    </message>
    <message>
        <source>Открыть страницу программы</source>
        <translation>Open the program web page</translation>
    </message>
</context>
<context>
    <name>CalculationJob</name>
    <message>
        <source>Внутренняя ошибка программы: %1</source>
        <translation>Internal program error: %1</translation>
    </message>
    <message>
        <source>Внутренняя ошибка программы</source>
        <translation>Internal program error</translation>
    </message>
</context>
<context>
    <name>CalculationPage</name>
    <message>
        <source>Загрузить параметры расчета</source>
        <translation>Load calculation parameters</translation>
    </message>
    <message>
        <source>Сохранить параметры расчета</source>
        <translation>Save calculation parameters</translation>
    </message>
    <message>
        <source>Справка по использованию программы</source>
        <translation>Help on using the program</translation>
    </message>
    <message>
        <source>Записать температуры поверхностей</source>
        <translation>Write surface temperatures</translation>
    </message>
    <message>
        <source>Сохранение температуры поверхностей в файл SurfTempFile </source>
        <translation>Save the surface temperatures to the file SurfTempFile</translation>
    </message>
    <message>
        <source>Импортировать климатические данные</source>
        <translation>Import climate data</translation>
    </message>
    <message>
        <source>Расчет по &quot;типовым&quot; годам</source>
        <translation>Calculation with &quot;typical&quot; years</translation>
    </message>
    <message>
        <source>Недавние файлы параметров</source>
        <translation>Recent parameter files</translation>
    </message>
    <message>
        <source>Габариты расчетного массива грунта</source>
        <translation>Dimensions of the calculated soil block</translation>
    </message>
    <message>
        <source>Габариты расчетного &quot;угла&quot; помещения</source>
        <translation>Dimensions of the calculated building &quot;corner&quot;</translation>
    </message>
    <message>
        <source>Глубина, м</source>
        <translation>Depth, m</translation>
    </message>
    <message>
        <source>Длина, м</source>
        <translation>Length, m</translation>
    </message>
    <message>
        <source>Ширина, м</source>
        <translation>Width, m</translation>
    </message>
    <message>
        <source>Расчетный массив:</source>
        <translation>Soil block:</translation>
    </message>
    <message>
        <source>Размеры части здания:</source>
        <translation>Building part:</translation>
    </message>
    <message>
        <source>Период, в течение которого будет идти расчет</source>
        <translation>The period the calculation runs over</translation>
    </message>
    <message>
        <source>Период, для которого будут определяться теплопотери</source>
        <translation>The period the heat losses are determined for</translation>
    </message>
    <message>
        <source>Шаг по времени при расчете (1 час при использовании &quot;типового&quot; года)</source>
        <translation>Time step of the calculation (1 hour with a &quot;typical&quot; year)</translation>
    </message>
    <message>
        <source>Шаг по координате при расчете</source>
        <translation>Grid spacing of the calculation</translation>
    </message>
    <message>
        <source>Полуширина сглаживания для учета промерзания</source>
        <translation>Smoothing half-width for freezing</translation>
    </message>
    <message>
        <source>Температура массива грунта на момент начала расчета</source>
        <translation>Temperature of the soil block at the start of the calculation</translation>
    </message>
    <message>
        <source>Расчетный период(месяцев):</source>
        <translation>Calculation period (months):</translation>
    </message>
    <message>
        <source>Период результатов (месяцев):</source>
        <translation>Results period (months):</translation>
    </message>
    <message>
        <source>Шаг по времени (с):</source>
        <translation>Time step (s):</translation>
    </message>
    <message>
        <source>Шаг по координате (м):</source>
        <translation>Grid spacing (m):</translation>
    </message>
    <message>
        <source>Полуширина сглаживания Δ:</source>
        <translation>Smoothing half-width Δ:</translation>
    </message>
    <message>
        <source>Начальная тем-ра грунта(°C):</source>
        <translation>Initial soil temp. (°C):</translation>
    </message>
    <message>
        <source>Экспорт результатов в Excel</source>
        <translation>Export results to Excel</translation>
    </message>
    <message>
        <source>Наименьший шаг сетки, м:</source>
        <translation>Finest grid step, m:</translation>
    </message>
    <message>
        <source>Шаг сетки у граней здания и поверхности грунта (пусто: 0,1 м)</source>
        <translation>Grid step at the building faces and the ground surface (empty: 0.1 m)</translation>
    </message>
    <message>
        <source>Рост шага сетки:</source>
        <translation>Grid step growth:</translation>
    </message>
    <message>
        <source>Во сколько раз каждый следующий шаг сетки больше предыдущего (пусто: 1,3; 1: равномерная сетка)</source>
        <translation>How many times each grid step is larger than the one before (empty: 1.3; 1: uniform grid)</translation>
    </message>
    <message>
        <source>Наибольший шаг сетки, м:</source>
        <translation>Coarsest grid step, m:</translation>
    </message>
    <message>
        <source>Скрыть предупреждение</source>
        <translation>Hide the warning</translation>
    </message>
    <message>
        <source>Ход расчета</source>
        <translation>Calculation progress</translation>
    </message>
    <message>
        <source>Состояние расчета</source>
        <translation>Calculation status</translation>
    </message>
    <message>
        <source>Оц&amp;енить погрешность сетки…</source>
        <translation>&amp;Estimate grid error…</translation>
    </message>
    <message>
        <source>Расчет на заданной сетке и на двух более грубых (шаг больше в √2 и в 2 раза): порядок сходимости, уточненное значение и индекс GCI</source>
        <translation>Calculation on the given grid and on two coarser ones (step √2 and 2 times larger): order of convergence, extrapolated value and the GCI</translation>
    </message>
    <message>
        <source>&amp;Старт</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>С&amp;топ</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>Прервать расчет</source>
        <translation>Interrupt the calculation</translation>
    </message>
    <message>
        <source>Вариантный расчет…</source>
        <translation>Parameter sweep…</translation>
    </message>
    <message>
        <source>Расчет вариантов: выбранные параметры принимают заданные значения во всех сочетаниях</source>
        <translation>Calculation of variants: the chosen parameters take the given values in every combination</translation>
    </message>
    <message>
        <source>точная, с сохранением энергии</source>
        <translation>accurate, conserving energy</translation>
    </message>
    <message>
        <source>по методике, быстрая</source>
        <translation>by the method, fast</translation>
    </message>
    <message>
        <source>Точная: скрытая теплота воды грунта, проводимость между узлами по обоим узлам, потери помещений равны теплу, полученному грунтом; сетка сгущается у граней здания (см. справку).
По методике: расчет по исходной методике на равномерной сетке, в несколько раз быстрее.</source>
        <translation>Accurate: the latent heat of the soil water, the conductance between nodes from both nodes, the rooms&apos; losses equal to the heat the soil takes in; the grid is refined at the building&apos;s faces (see the help).
By the method: the calculation by the original method on a uniform grid, several times faster.</translation>
    </message>
    <message>
        <source>Модель грунта:</source>
        <translation>Soil model:</translation>
    </message>
    <message>
        <source>На проверочном примере (подвал 6 × 4 × 3 м, установившийся режим) в пределах ±3 % от сошедшегося трехмерного решения; погрешность сетки оценивает «Оценить погрешность сетки…».</source>
        <translation>On the validation case (a basement 6 × 4 × 3 m, steady state) within ±3 % of the converged three-dimensional solution; the grid error is estimated by “Estimate grid error…”.</translation>
    </message>
    <message>
        <source>На проверочном примере потери через стены на 22 %, через пол на 35 % ниже сошедшегося трехмерного решения.</source>
        <translation>On the validation case the losses through the walls are 22 % and through the floor 35 % below the converged three-dimensional solution.</translation>
    </message>
    <message>
        <source>Наибольший шаг сетки (пусто: четыре шага по координате)</source>
        <translation>The largest grid step (empty: four coordinate steps)</translation>
    </message>
</context>
<context>
    <name>CalculationReport</name>
    <message>
        <source>Расчет теплопотерь подземной части здания в промерзающий грунт</source>
        <translation>Heat loss of the below-ground part of a building into freezing soil</translation>
    </message>
    <message>
        <source>Отчет о расчете</source>
        <translation>Calculation report</translation>
    </message>
    <message>
        <source>Файл параметров</source>
        <translation>Parameter file</translation>
    </message>
    <message>
        <source>SHA-256 файла параметров</source>
        <translation>SHA-256 of the parameter file</translation>
    </message>
    <message>
        <source>нет: расчет сделан по данным, не сохраненным в файл в этом виде</source>
        <translation>none: the calculation was made from data not saved to the file in this form</translation>
    </message>
    <message>
        <source>Дата отчета</source>
        <translation>Date of the report</translation>
    </message>
    <message>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Модель и сетка</source>
        <translation>Model and grid</translation>
    </message>
    <message>
        <source>Инженер (фамилия, инициалы)</source>
        <translation>Engineer (name)</translation>
    </message>
    <message>
        <source>Подпись</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>1. Исходные данные</source>
        <translation>1. Input data</translation>
    </message>
    <message>
        <source>1.1. Размеры массива грунта и здания</source>
        <translation>1.1. Dimensions of the soil block and the building</translation>
    </message>
    <message>
        <source>Размер</source>
        <translation>Dimension</translation>
    </message>
    <message>
        <source>Глубина, м</source>
        <translation>Depth, m</translation>
    </message>
    <message>
        <source>Длина, м</source>
        <translation>Length, m</translation>
    </message>
    <message>
        <source>Ширина, м</source>
        <translation>Width, m</translation>
    </message>
    <message>
        <source>Массив грунта (расчетный блок)</source>
        <translation>Soil block (calculation block)</translation>
    </message>
    <message>
        <source>Угол здания в блоке</source>
        <translation>Building corner in the block</translation>
    </message>
    <message>
        <source>Блок содержит четверть здания: здание — угол, отраженный относительно двух граней блока, проходящих через помещение. Утепленная часть стен — до глубины %1 м.</source>
        <translation>The block holds a quarter of the building: the building is the corner mirrored about the two faces of the block that pass through the room. The insulated part of the walls reaches down to %1 m.</translation>
    </message>
    <message>
        <source>1.2. Подземные уровни и температура помещений по месяцам, °C</source>
        <translation>1.2. Underground levels and room temperatures by month, °C</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Высота, м</source>
        <translation>Height, m</translation>
    </message>
    <message>
        <source>1.3. Грунт</source>
        <translation>1.3. Soil</translation>
    </message>
    <message>
        <source>Плотность сухого грунта, кг/м³</source>
        <translation>Density of the dry soil, kg/m³</translation>
    </message>
    <message>
        <source>Суммарная влажность грунта, доли массы сухого грунта</source>
        <translation>Total moisture of the soil, fraction of the dry soil&apos;s mass</translation>
    </message>
    <message>
        <source>Температура промерзания, °C</source>
        <translation>Freezing temperature, °C</translation>
    </message>
    <message>
        <source>Теплоемкость талого грунта, Дж/(кг·К)</source>
        <translation>Heat capacity of the thawed soil, J/(kg·K)</translation>
    </message>
    <message>
        <source>Теплопроводность талого грунта, Вт/(м·К)</source>
        <translation>Thermal conductivity of the thawed soil, W/(m·K)</translation>
    </message>
    <message>
        <source>Теплоемкость мерзлого грунта, Дж/(кг·К)</source>
        <translation>Heat capacity of the frozen soil, J/(kg·K)</translation>
    </message>
    <message>
        <source>Теплопроводность мерзлого грунта, Вт/(м·К)</source>
        <translation>Thermal conductivity of the frozen soil, W/(m·K)</translation>
    </message>
    <message>
        <source>Полуширина полосы промерзания Δ, K</source>
        <translation>Half-width of the freezing band Δ, K</translation>
    </message>
    <message>
        <source>Начальная температура грунта, °C</source>
        <translation>Initial soil temperature, °C</translation>
    </message>
    <message>
        <source>Коэффициент теплообмена у внутренних поверхностей α_в, Вт/(м²·К)</source>
        <translation>Heat-transfer coefficient at the inner surfaces α_in, W/(m²·K)</translation>
    </message>
    <message>
        <source>Свойство</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>1.4. Климат</source>
        <translation>1.4. Climate</translation>
    </message>
    <message>
        <source>Почасовые записи типового года из файла «%1»; с начала периода вывода результатов — экстремального года из файла «%2» (8760 записей: солнечная радиация, температура воздуха, скорость ветра).</source>
        <translation>Hourly records of a typical year from the file “%1”; from the start of the results period, of an extreme year from the file “%2” (8760 records: solar irradiance, air temperature, wind speed).</translation>
    </message>
    <message>
        <source>Помесячная таблица ниже задает поглощение солнечной радиации поверхностью.</source>
        <translation>The monthly table below gives the absorption of solar radiation by the surface.</translation>
    </message>
    <message>
        <source>Месяц</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Температура воздуха, °C</source>
        <translation>Air temperature, °C</translation>
    </message>
    <message>
        <source>Суточная амплитуда, °C</source>
        <translation>Daily amplitude, °C</translation>
    </message>
    <message>
        <source>Скорость ветра, м/с</source>
        <translation>Wind speed, m/s</translation>
    </message>
    <message>
        <source>Солнечная радиация, Вт/м²</source>
        <translation>Solar irradiance, W/m²</translation>
    </message>
    <message>
        <source>Поглощение</source>
        <translation>Absorption</translation>
    </message>
    <message>
        <source>1.5. Ограждения</source>
        <translation>1.5. Enclosures</translation>
    </message>
    <message>
        <source>Стена в грунте (ниже утепленной части)</source>
        <translation>Wall in the ground (below the insulated part)</translation>
    </message>
    <message>
        <source>Утепленная стена в грунте</source>
        <translation>Insulated wall in the ground</translation>
    </message>
    <message>
        <source>Пол</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>Слой</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>Толщина, м</source>
        <translation>Thickness, m</translation>
    </message>
    <message>
        <source>λ, Вт/(м·К)</source>
        <translation>λ, W/(m·K)</translation>
    </message>
    <message>
        <source>ρ, кг/м³</source>
        <translation>ρ, kg/m³</translation>
    </message>
    <message>
        <source>c, Дж/(кг·К)</source>
        <translation>c, J/(kg·K)</translation>
    </message>
    <message>
        <source>R = d/λ, м²·К/Вт</source>
        <translation>R = d/λ, m²·K/W</translation>
    </message>
    <message>
        <source>R и U не определены: у слоя теплопроводность не больше нуля.</source>
        <translation>R and U are not defined: a layer has a thermal conductivity not above zero.</translation>
    </message>
    <message>
        <source>R = Σ d/λ = %1 м²·К/Вт; U = 1 / (R_si + R) = 1 / (%2 + %1) = %3 Вт/(м²·К), R_si = 1/α_в.</source>
        <translation>R = Σ d/λ = %1 m²·K/W; U = 1 / (R_si + R) = 1 / (%2 + %1) = %3 W/(m²·K), R_si = 1/α_in.</translation>
    </message>
    <message>
        <source>R = Σ d/λ = %1 м²·К/Вт.</source>
        <translation>R = Σ d/λ = %1 m²·K/W.</translation>
    </message>
    <message>
        <source>Точность моделей на проверочном примере (угол подвала 6 × 4 × 3 м, четверть здания 12 × 8 м, стены и пол — бетон 0,4 м, помещение 20 °C, грунт λ = 1,45 Вт/(м·К) без промерзания, установившийся режим; эталон — независимое решение методом конечных объемов, сетка измельчалась до сходимости): точная модель на сетке по умолчанию — стены +2,4 %, пол +0,9 % (со стенами, утепленными до 1,5 м, +1,2 % и +0,7 %); модель по методике с шагом 0,5 м — стены −21,9 %, пол −34,8 %.</source>
        <translation>Accuracy of the models on the validation case (a basement corner 6 × 4 × 3 m, a quarter of a 12 × 8 m building, walls and floor of 0.4 m concrete, room at 20 °C, soil λ = 1.45 W/(m·K) without freezing, steady state; reference: an independent finite-volume solution on grids refined to convergence): the accurate model on the default grid, walls +2.4 %, floor +0.9 % (with the walls insulated down to 1.5 m, +1.2 % and +0.7 %); the standard model at a 0.5 m step, walls −21.9 %, floor −34.8 %.</translation>
    </message>
    <message>
        <source>2. Методика расчета</source>
        <translation>2. Calculation method</translation>
    </message>
    <message>
        <source>2.1. Модель</source>
        <translation>2.1. Model</translation>
    </message>
    <message>
        <source>Точная модель с сохранением энергии: нестационарная трехмерная теплопроводность в блоке грунта с углом здания; каждый узел хранит энтальпию, скрытая теплота воды грунта выделяется в полосе промерзания; слои ограждений заданы как есть на сетке, сгущенной у поверхностей; шаг по времени неявный по трем направлениям сразу с итерациями до невязки баланса. Поверхность грунта обменивается теплом с наружным воздухом через условную температуру с учетом солнечной радиации, ветра и излучения в небо; грани блока адиабатны.</source>
        <translation>Accurate energy-conserving model: transient three-dimensional heat conduction in a soil block holding the building corner; every node holds its enthalpy, the latent heat of the soil water is released in the freezing band; the enclosure layers stand on the grid as given, the grid finest at the surfaces; the time step is implicit in all three directions at once, iterated until the balance residual is met. The ground surface exchanges heat with the outside air through a sol-air temperature with solar radiation, wind and the radiation to the sky; the faces of the block are adiabatic.</translation>
    </message>
    <message>
        <source>Модель по методике: нестационарная трехмерная теплопроводность в блоке грунта с углом здания, неявные прогонки поочередно по трем направлениям на равномерной сетке; скрытая теплота воды грунта учтена эффективной теплоемкостью в полосе промерзания; каждое ограждение сведено к эквивалентному слою толщиной в шаг сетки. Поверхность грунта обменивается теплом с наружным воздухом через условную температуру с учетом солнечной радиации, ветра и излучения в небо; грани блока адиабатны.</source>
        <translation>Standard model: transient three-dimensional heat conduction in a soil block holding the building corner, implicit sweeps along the three directions in turn on a uniform grid; the latent heat of the soil water enters as an apparent heat capacity in the freezing band; each enclosure is reduced to an equivalent layer one grid step thick. The ground surface exchanges heat with the outside air through a sol-air temperature with solar radiation, wind and the radiation to the sky; the faces of the block are adiabatic.</translation>
    </message>
    <message>
        <source>2.2. Сетка и календарь</source>
        <translation>2.2. Grid and calendar</translation>
    </message>
    <message>
        <source>Узлов по глубине × длине × ширине</source>
        <translation>Nodes along depth × length × width</translation>
    </message>
    <message>
        <source>Шаг по времени, с</source>
        <translation>Time step, s</translation>
    </message>
    <message>
        <source>Расчетный период, мес.</source>
        <translation>Calculation period, months</translation>
    </message>
    <message>
        <source>Период вывода результатов (последние месяцы расчета), мес.</source>
        <translation>Results period (the last months of the calculation), months</translation>
    </message>
    <message>
        <source>Начало расчета</source>
        <translation>Start of the calculation</translation>
    </message>
    <message>
        <source>1 января, 00:00 (почасовой климат)</source>
        <translation>1 January, 00:00 (hourly climate)</translation>
    </message>
    <message>
        <source>16 января, 12:00 (помесячный климат)</source>
        <translation>16 January, 12:00 (monthly climate)</translation>
    </message>
    <message>
        <source>Месяцев и шагов расчета</source>
        <translation>Months and steps of the calculation</translation>
    </message>
    <message>
        <source>Невязка баланса энергии за расчет</source>
        <translation>Energy balance residual of the calculation</translation>
    </message>
    <message>
        <source>%1 % от тепла через поверхности</source>
        <translation>%1 % of the heat through the surfaces</translation>
    </message>
    <message>
        <source>Величина</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>2.3. Предупреждения расчета</source>
        <translation>2.3. Warnings of the calculation</translation>
    </message>
    <message>
        <source>Нет: размеры блока, жесткость стен и входные данные не вызвали предупреждений.</source>
        <translation>None: the block size, the stiffness of the walls and the input gave no warning.</translation>
    </message>
    <message>
        <source>2.4. Погрешность сетки</source>
        <translation>2.4. Grid error</translation>
    </message>
    <message>
        <source>Оценка погрешности сетки (kellerix-cli converge, три сетки одного семейства, GCI) для этого файла не выполнялась.</source>
        <translation>The grid error estimate (kellerix-cli converge, three grids of one family, GCI) was not run for this file.</translation>
    </message>
    <message>
        <source>Таблица convergence.csv команды kellerix-cli converge: пики на заданной сетке и на двух более грубых, наблюдаемый порядок, экстраполяция по Ричардсону и GCI, %.</source>
        <translation>The table convergence.csv of kellerix-cli converge: the peaks on the given grid and on two coarser ones, the observed order, the Richardson extrapolation and GCI, %.</translation>
    </message>
    <message>
        <source>Сетка 1, Вт</source>
        <translation>Grid 1, W</translation>
    </message>
    <message>
        <source>Сетка 2, Вт</source>
        <translation>Grid 2, W</translation>
    </message>
    <message>
        <source>Сетка 3, Вт</source>
        <translation>Grid 3, W</translation>
    </message>
    <message>
        <source>Порядок</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Экстраполяция, Вт</source>
        <translation>Extrapolated, W</translation>
    </message>
    <message>
        <source>GCI, %</source>
        <translation>GCI, %</translation>
    </message>
    <message>
        <source>3. Результаты</source>
        <translation>3. Results</translation>
    </message>
    <message>
        <source>3.1. Пиковые единовременные теплопотери за период вывода результатов</source>
        <translation>3.1. Peak simultaneous heat loss over the results period</translation>
    </message>
    <message>
        <source>Пол (весь)</source>
        <translation>Floor (whole)</translation>
    </message>
    <message>
        <source>Пик, Вт</source>
        <translation>Peak, W</translation>
    </message>
    <message>
        <source>Дата (ч, д, м, г)</source>
        <translation>Date (h, d, m, y)</translation>
    </message>
    <message>
        <source>Теплопотери — четверти здания (расчетного блока); уровень — обе стены в одном шаге, нижний уровень — вместе с полом. Дата записана как «часы ч день д месяц м год г».</source>
        <translation>Heat losses are those of a quarter of the building (the calculation block); a level is both walls in the same step, the lowest level together with the floor. Dates are written as hours ч, day д, month м, year г.</translation>
    </message>
    <message>
        <source>3.2. Рисунки</source>
        <translation>3.2. Pictures</translation>
    </message>
    <message>
        <source>3.3. Теплопотери по месяцам, кВт·ч</source>
        <translation>3.3. Heat loss by month, kWh</translation>
    </message>
    <message>
        <source>3.4. Сравнение с нормативными методиками</source>
        <translation>3.4. Comparison with the design methods</translation>
    </message>
    <message>
        <source>3.5. Формулы нормативных методик с подставленными значениями</source>
        <translation>3.5. Formulas of the design methods with the numbers put in</translation>
    </message>
    <message>
        <source>Не вычисляются: %1</source>
        <translation>Not calculated: %1</translation>
    </message>
    <message>
        <source>Здание методик — угол блока, отраженный относительно двух граней блока: %1 × %2 м; значения ниже — для всего здания, теплопотери в таблице — для четверти.</source>
        <translation>The building of the methods is the block&apos;s corner mirrored about two faces of the block: %1 × %2 m; the values below are of the whole building, the heat losses in the table of a quarter.</translation>
    </message>
    <message>
        <source>ISO 13370 не применим: %1</source>
        <translation>ISO 13370 does not apply: %1</translation>
    </message>
    <message>
        <source>ISO 13370, отапливаемый подвал:</source>
        <translation>ISO 13370, heated basement:</translation>
    </message>
    <message>
        <source>B′ = A / (0,5·P) = %1 / (0,5·%2) = %3 м</source>
        <translation>B′ = A / (0.5·P) = %1 / (0.5·%2) = %3 m</translation>
    </message>
    <message>
        <source>d_t = w + λ·(R_si + R_f + R_se) = %1 + %2·(%3 + %4 + %5) = %6 м</source>
        <translation>d_t = w + λ·(R_si + R_f + R_se) = %1 + %2·(%3 + %4 + %5) = %6 m</translation>
    </message>
    <message>
        <source>d_w = λ·(R_si + R_w + R_se) = %1·(%2 + %3 + %4) = %5 м (ниже утепленной части), %6 м (утепленная часть)</source>
        <translation>d_w = λ·(R_si + R_w + R_se) = %1·(%2 + %3 + %4) = %5 m (below the insulated part), %6 m (the insulated part)</translation>
    </message>
    <message>
        <source>d_t + z/2 = %1 м &lt; B′: U_bf = 2λ/(πB′ + d_t + z/2)·ln(πB′/(d_t + z/2) + 1) = 2·%2/(π·%3 + %1)·ln(π·%3/%1 + 1) = %4 Вт/(м²·К)</source>
        <translation>d_t + z/2 = %1 m &lt; B′: U_bf = 2λ/(πB′ + d_t + z/2)·ln(πB′/(d_t + z/2) + 1) = 2·%2/(π·%3 + %1)·ln(π·%3/%1 + 1) = %4 W/(m²·K)</translation>
    </message>
    <message>
        <source>d_t + z/2 = %1 м ≥ B′: U_bf = λ/(0,457·B′ + d_t + z/2) = %2/(0,457·%3 + %1) = %4 Вт/(м²·К)</source>
        <translation>d_t + z/2 = %1 m ≥ B′: U_bf = λ/(0.457·B′ + d_t + z/2) = %2/(0.457·%3 + %1) = %4 W/(m²·K)</translation>
    </message>
    <message>
        <source>U_bw = (2λ/(πz))·(1 + 0,5·d/(d + z))·ln(z/d_w + 1), d = min(d_t, d_w), по участкам стены выше и ниже %1 м: z = %2 м, U_bw = %3 Вт/(м²·К)</source>
        <translation>U_bw = (2λ/(πz))·(1 + 0.5·d/(d + z))·ln(z/d_w + 1), d = min(d_t, d_w), by the parts of the wall above and below %1 m: z = %2 m, U_bw = %3 W/(m²·K)</translation>
    </message>
    <message>
        <source>H_g = A·U_bf + z·P·U_bw + ψ·P = %1·%2 + %3·%4·%5 + %6·%4 = %7 Вт/К (четверть здания: %8 Вт/К)</source>
        <translation>H_g = A·U_bf + z·P·U_bw + ψ·P = %1·%2 + %3·%4·%5 + %6·%4 = %7 W/K (a quarter of the building: %8 W/K)</translation>
    </message>
    <message>
        <source>δ = √(T·a/π) = √(31 536 000·%1/π) = %2 м; β = 1,5 − 0,42·ln(δ/(d_t + 1)) = 1,5 − 0,42·ln(%2/(%3 + 1)) = %4 мес.</source>
        <translation>δ = √(T·a/π) = √(31 536 000·%1/π) = %2 m; β = 1.5 − 0.42·ln(δ/(d_t + 1)) = 1.5 − 0.42·ln(%2/(%3 + 1)) = %4 months</translation>
    </message>
    <message>
        <source>Φ_m = H_g·(θ̄_i − θ̄_e) − H_pi·θ̂_i·cos(2π(m − τ + α)/12) + H_pe·θ̂_e·cos(2π(m − τ − β)/12); θ̄_e = %1 °C, θ̂_e = %2 °C, самый холодный месяц τ = %3; в таблице — Φ_m при m = τ.</source>
        <translation>Φ_m = H_g·(θ̄_i − θ̄_e) − H_pi·θ̂_i·cos(2π(m − τ + α)/12) + H_pe·θ̂_e·cos(2π(m − τ − β)/12); θ̄_e = %1 °C, θ̂_e = %2 °C, the coldest month τ = %3; the table holds Φ_m at m = τ.</translation>
    </message>
    <message>
        <source>Зонный метод: полосы шириной 2 м от поверхности земли вниз по стене и далее по полу, зоны I–IV с R = 2,1; 4,3; 8,6; 14,2 м²·К/Вт, к каждой добавлено сопротивление утепляющих слоев (λ &lt; 1,2 Вт/(м·К)): стены ниже утепленной части %1, утепленной части %2, пола %3 м²·К/Вт; угол зоны I на полу учтен дважды. Q = Σ A_i/(R_i + R_ут)·(t_в − t_н), t_н = %4 °C.</source>
        <translation>Zone method: strips 2 m wide from the ground surface down the wall and on across the floor, zones I–IV with R = 2.1; 4.3; 8.6; 14.2 m²·K/W, each with the resistance of the insulating layers (λ &lt; 1.2 W/(m·K)) added: the wall below the insulated part %1, the insulated part %2, the floor %3 m²·K/W; the corner of zone I on the floor counts twice. Q = Σ A_i/(R_i + R_ins)·(t_in − t_out), t_out = %4 °C.</translation>
    </message>
    <message>
        <source>%1: Q = G·(t_в − t_н) = %2·(%3 − (%4)) = %5 Вт (четверть здания)</source>
        <translation>%1: Q = G·(t_in − t_out) = %2·(%3 − (%4)) = %5 W (a quarter of the building)</translation>
    </message>
    <message>
        <source>4. Файлы расчета и его повторение</source>
        <translation>4. Files of the calculation and how to repeat it</translation>
    </message>
    <message>
        <source>Отчет сделан в окне результатов; файлы результатов при этом не записывались.</source>
        <translation>The report was made in the results window; no result files were written with it.</translation>
    </message>
    <message>
        <source>Записанные файлы:</source>
        <translation>Files written:</translation>
    </message>
    <message>
        <source>Расчет повторяет команда (в папке файла параметров, с теми же файлами климата):</source>
        <translation>The calculation is repeated by the command (in the folder of the parameter file, with the same climate files):</translation>
    </message>
    <message>
        <source>Стр. %1 из %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Не удалось записать отчет в файл «%1»: %2</source>
        <translation>Could not write the report to the file “%1”: %2</translation>
    </message>
    <message>
        <source>Расчет теплопотерь: %1</source>
        <translation>Heat loss calculation: %1</translation>
    </message>
    <message>
        <source>страницы не нарисованы</source>
        <translation>the pages were not painted</translation>
    </message>
    <message>
        <source>ψ примыкания стен к поверхности грунта и полу (он же учитывает углы здания) — %1 Вт/(м·К) по формуле программы ψ = %2·λ^%3·(z/B′)^%4·ρ^%5, где ρ — доля потерь по ISO 13370 с ограждениями от потерь без их слоев; по 11 сходящимся трехмерным решениям формула оставляет расхождение до %6 % (постоянная ψ = 1 — от %7 до %8 %); другое значение задается ключом --psi.</source>
        <translation>ψ of the junction of the walls with the ground surface and the floor (it also stands for the building’s corners): %1 W/(m·K) by the program’s formula ψ = %2·λ^%3·(z/B′)^%4·ρ^%5, where ρ is the ratio of the ISO 13370 loss with the enclosures to the loss without their layers; against 11 converged three-dimensional solutions the formula leaves up to %6 % (a constant ψ = 1: from %7 to %8 %); another value is given by --psi.</translation>
    </message>
    <message>
        <source>ψ примыкания стен к поверхности грунта и полу (он же учитывает углы здания) — %1 Вт/(м·К), задан ключом --psi (по формуле программы было бы %2 Вт/(м·К)).</source>
        <translation>ψ of the junction of the walls with the ground surface and the floor (it also stands for the building’s corners): %1 W/(m·K), given by --psi (the program’s formula would give %2 W/(m·K)).</translation>
    </message>
</context>
<context>
    <name>ClimatePage</name>
    <message>
        <source>Среднемесячная температура воздуха (°C):</source>
        <translation>Monthly mean air temperature (°C):</translation>
    </message>
    <message>
        <source>Среднемесячная амплитуда температуры воздуха (°C):</source>
        <translation>Monthly mean air temperature amplitude (°C):</translation>
    </message>
    <message>
        <source>Скорость ветра (м/с):</source>
        <translation>Wind speed (m/s):</translation>
    </message>
    <message>
        <source>Суммарный поток солнечной радиации (Вт/м²):</source>
        <translation>Global solar irradiance (W/m²):</translation>
    </message>
    <message>
        <source>Коэфф. поглащения солнечной радиации:</source>
        <translation>Solar absorption coefficient:</translation>
    </message>
    <message>
        <source>Заполнять только если не выбран параметр импорта климатических данных</source>
        <translation>Fill in only when the climate data import is off</translation>
    </message>
    <message>
        <source>&amp;Импорт EPW…</source>
        <translation>&amp;Import EPW…</translation>
    </message>
    <message>
        <source>Климат из файла погоды EnergyPlus: часовые данные типового или экстремального года, или среднемесячные значения</source>
        <translation>Climate from an EnergyPlus weather file: hourly data of a typical or an extreme year, or monthly means</translation>
    </message>
    <message>
        <source>Импорт файла погоды EPW</source>
        <translation>Import an EPW weather file</translation>
    </message>
    <message>
        <source>Файлы погоды EnergyPlus (*.epw)</source>
        <translation>EnergyPlus weather files (*.epw)</translation>
    </message>
    <message>
        <source>Импорт EPW</source>
        <translation>EPW import</translation>
    </message>
    <message>
        <source>Куда загрузить данные файла «%1»?</source>
        <translation>Where should the data of the file “%1” go?</translation>
    </message>
    <message>
        <source>Типовой год (Climate.csv)</source>
        <translation>Typical year (Climate.csv)</translation>
    </message>
    <message>
        <source>Экстремальный год (extremeclimate.csv)</source>
        <translation>Extreme year (extremeclimate.csv)</translation>
    </message>
    <message>
        <source>Среднемесячные значения</source>
        <translation>Monthly means</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Файл «%1» уже есть в рабочей папке. Заменить его?</source>
        <translation>The file “%1” already exists in the working folder. Replace it?</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Часовые климатические данные записаны в файл
%1</source>
        <translation>The hourly climate data were written to the file
%1</translation>
    </message>
    <message>
        <source>%1

Этот файл используется при включенном импорте климатических данных и шаге по времени 3 600 с. Включить импорт и задать шаг 3 600 с?</source>
        <translation>%1

This file is used when the climate data import is on and the time step is 3,600 s. Switch the import on and set the step to 3,600 s?</translation>
    </message>
    <message>
        <source>Отменить заполнение</source>
        <translation>Undo the fill</translation>
    </message>
    <message>
        <source>Вернуть среднемесячные значения, которые были до заполнения из файла погоды (Ctrl+Z)</source>
        <translation>Restore the monthly mean values that were there before the fill from the weather file (Ctrl+Z)</translation>
    </message>
</context>
<context>
    <name>ConvergenceDialog</name>
    <message>
        <source>Погрешность сетки</source>
        <translation>Grid error</translation>
    </message>
    <message>
        <source>Пиковые теплопотери на трех сетках; шаг каждой следующей больше в %1 раза.</source>
        <translation>Peak heat losses on three grids; the step of each grid is %1 times that of the one before.</translation>
    </message>
    <message>
        <source>Сетка 1 (заданная)</source>
        <translation>Grid 1 (given)</translation>
    </message>
    <message>
        <source>Сетка 2</source>
        <translation>Grid 2</translation>
    </message>
    <message>
        <source>Сетка 3</source>
        <translation>Grid 3</translation>
    </message>
    <message>
        <source>GCI — индекс сходимости сетки (по Роучу, коэффициент запаса 1,25): оценка относительной погрешности значения на заданной сетке.</source>
        <translation>GCI — grid convergence index (after Roache, safety factor 1.25): an estimate of the relative error of the value on the given grid.</translation>
    </message>
    <message>
        <source>Величина</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Сетка 1, Вт</source>
        <translation>Grid 1, W</translation>
    </message>
    <message>
        <source>Сетка 2, Вт</source>
        <translation>Grid 2, W</translation>
    </message>
    <message>
        <source>Сетка 3, Вт</source>
        <translation>Grid 3, W</translation>
    </message>
    <message>
        <source>Сходимость</source>
        <translation>Convergence</translation>
    </message>
    <message>
        <source>Порядок p</source>
        <translation>Order p</translation>
    </message>
    <message>
        <source>Экстраполяция, Вт</source>
        <translation>Extrapolated, W</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>EnclosurePage</name>
    <message>
        <source>Коэффициент теплоотдачи</source>
        <translation>Inside heat-transfer coefficient</translation>
    </message>
    <message>
        <source>Заглубление утеплителя от поверхности грунта</source>
        <translation>Depth of the wall insulation below the ground surface</translation>
    </message>
    <message>
        <source>Теплоотдача от в-ха (Вт/(м²·К)):</source>
        <translation>Heat transfer from air (W/(m²·K)):</translation>
    </message>
    <message>
        <source>Заглубление утепл. стены (м):</source>
        <translation>Insulated wall depth (m):</translation>
    </message>
    <message>
        <source>Тип ограждения:</source>
        <translation>Enclosure type:</translation>
    </message>
    <message>
        <source>Слои ограждения:</source>
        <translation>Enclosure layers:</translation>
    </message>
    <message>
        <source>&amp;Добавить</source>
        <translation>A&amp;dd</translation>
    </message>
    <message>
        <source>Добавить новый слой</source>
        <translation>Add a new layer</translation>
    </message>
    <message>
        <source>&amp;Удалить</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Удалить слой</source>
        <translation>Remove the layer</translation>
    </message>
    <message>
        <source>Со&amp;хранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Сохранить параметры слоя</source>
        <translation>Save the layer&apos;s properties</translation>
    </message>
    <message>
        <source>Характеристики слоя ограждения:</source>
        <translation>Properties of the enclosure layer:</translation>
    </message>
    <message>
        <source>Толщина слоя (м):</source>
        <translation>Layer thickness (m):</translation>
    </message>
    <message>
        <source>Теплоемкость ( Дж/(кг·К) ):</source>
        <translation>Heat capacity (J/(kg·K)):</translation>
    </message>
    <message>
        <source>Плотность (кг/м³):</source>
        <translation>Density (kg/m³):</translation>
    </message>
    <message>
        <source>Теплопроводность ( Вт/(м·К) ):</source>
        <translation>Thermal conductivity (W/(m·K)):</translation>
    </message>
    <message>
        <source>Наименование слоя:</source>
        <translation>Layer name:</translation>
    </message>
    <message>
        <source>Стена в грунте</source>
        <translation>Wall in the ground</translation>
    </message>
    <message>
        <source>Утепленная стена в грунте</source>
        <translation>Insulated wall in the ground</translation>
    </message>
    <message>
        <source>Пол</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>введите наименование слоя: слой без наименования не сохраняется.</source>
        <translation>enter the layer&apos;s name: a layer without a name is not saved.</translation>
    </message>
</context>
<context>
    <name>EnergyChartPicture</name>
    <message>
        <source>Теплопотери уровней по месяцам</source>
        <translation>Monthly heat loss of the levels</translation>
    </message>
    <message>
        <source>%1 %2 кВт·ч</source>
        <translation>%1 %2 kWh</translation>
    </message>
    <message>
        <source>Теплопотери каждого уровня за каждый месяц периода вывода результатов, кВт·ч; за весь период: %1</source>
        <translation>Heat loss of every level in every month of the results period, kWh; over the whole period: %1</translation>
    </message>
    <message>
        <source>Теплопотери за месяц, кВт·ч</source>
        <translation>Heat loss in the month, kWh</translation>
    </message>
    <message>
        <source>Период вывода результатов пуст: нет месяцев для графика</source>
        <translation>The results period is empty: no months to chart</translation>
    </message>
    <message>
        <source>Месяц</source>
        <translation>Month</translation>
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
        <source>Итого</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>%1 %2г</source>
        <translation>%1 &apos;%2</translation>
    </message>
</context>
<context>
    <name>FluxMapsPicture</name>
    <message>
        <source>Стена 1</source>
        <translation>Wall 1</translation>
    </message>
    <message>
        <source>Длина, м</source>
        <translation>Length, m</translation>
    </message>
    <message>
        <source>Глубина, м</source>
        <translation>Depth, m</translation>
    </message>
    <message>
        <source>Стена 2</source>
        <translation>Wall 2</translation>
    </message>
    <message>
        <source>Ширина, м</source>
        <translation>Width, m</translation>
    </message>
    <message>
        <source>Пол</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>Пиковые тепловые потоки через ограждения</source>
        <translation>Peak heat fluxes through the enclosures</translation>
    </message>
    <message>
        <source>Вт/м²</source>
        <translation>W/m²</translation>
    </message>
    <message>
        <source>%1: %2 %3 м, %4 %5 м: %6 Вт/м²</source>
        <translation>%1: %2 %3 m, %4 %5 m: %6 W/m²</translation>
    </message>
    <message>
        <source>от %1 до %2 Вт/м²</source>
        <translation>from %1 to %2 W/m²</translation>
    </message>
    <message>
        <source>Пиковый тепловой поток каждого узла, у каждого ограждения своя шкала: стена 1 %1, стена 2 %2, пол %3</source>
        <translation>Peak heat flux of every node, each enclosure on its own scale: wall 1 %1, wall 2 %2, floor %3</translation>
    </message>
    <message>
        <source>У каждого ограждения своя шкала: сравнивайте значения по шкалам, а не цвета</source>
        <translation>Each enclosure has its own scale: compare values by the scales, not by the colours</translation>
    </message>
</context>
<context>
    <name>GeometryPicture</name>
    <message>
        <source>Схема не построена: %1 «%2» — не число</source>
        <translation>No drawing: %1 “%2” is not a number</translation>
    </message>
    <message>
        <source>Схема не построена: %1 «%2» должна быть больше нуля</source>
        <translation>No drawing: %1 “%2” must be greater than zero</translation>
    </message>
    <message>
        <source>Схема не построена: %1 «%2» не может быть меньше нуля</source>
        <translation>No drawing: %1 “%2” cannot be less than zero</translation>
    </message>
    <message>
        <source>глубина расчетного массива</source>
        <translation>depth of the soil block</translation>
    </message>
    <message>
        <source>длина расчетного массива</source>
        <translation>length of the soil block</translation>
    </message>
    <message>
        <source>ширина расчетного массива</source>
        <translation>width of the soil block</translation>
    </message>
    <message>
        <source>глубина части здания</source>
        <translation>depth of the building part</translation>
    </message>
    <message>
        <source>длина части здания</source>
        <translation>length of the building part</translation>
    </message>
    <message>
        <source>ширина части здания</source>
        <translation>width of the building part</translation>
    </message>
    <message>
        <source>%1, слой %2: %3 — %4 м</source>
        <translation>%1, layer %2: %3 – %4 m</translation>
    </message>
    <message>
        <source>%1: %2 м</source>
        <translation>%1: %2 m</translation>
    </message>
    <message>
        <source>Уровень %1 «%2»: высота %3 м</source>
        <translation>Level %1 “%2”: height %3 m</translation>
    </message>
    <message>
        <source>м</source>
        <translation>m</translation>
    </message>
    <message>
        <source>a = %1 м</source>
        <translation>a = %1 m</translation>
    </message>
    <message>
        <source>b = %1 м</source>
        <translation>b = %1 m</translation>
    </message>
    <message>
        <source>c = %1 м</source>
        <translation>c = %1 m</translation>
    </message>
    <message>
        <source>утепл. %1 м</source>
        <translation>insul. %1 m</translation>
    </message>
    <message>
        <source>Схема расчетного массива</source>
        <translation>Schematic of the soil block</translation>
    </message>
    <message>
        <source>План и разрез в масштабе: массив грунта %1 × %2 м, глубиной %3 м; здание %4 × %5 м, глубиной %6 м</source>
        <translation>Plan and section to scale: soil block %1 × %2 m, %3 m deep; building %4 × %5 m, %6 m deep</translation>
    </message>
    <message>
        <source>; подземных уровней: %1</source>
        <translation>; underground levels: %1</translation>
    </message>
    <message>
        <source>; утепление стены до %1 м</source>
        <translation>; wall insulated down to %1 m</translation>
    </message>
    <message>
        <source>; от стены 2 до грани массива a = %1 м, от стены 1 b = %2 м, от пола c = %3 м</source>
        <translation>; from wall 2 to the block&apos;s face a = %1 m, from wall 1 b = %2 m, from the floor c = %3 m</translation>
    </message>
    <message>
        <source>; ближе %1 м к зданию: %2</source>
        <translation>; closer than %1 m to the building: %2</translation>
    </message>
    <message>
        <source>План</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Разрез по длине</source>
        <translation>Section along the length</translation>
    </message>
    <message>
        <source>a, b, c — от здания до граней массива; нужно не меньше %1 м</source>
        <translation>a, b, c: from the building to the block&apos;s faces; at least %1 m needed</translation>
    </message>
    <message>
        <source>Красным — грани ближе %1 м: потери нижних уровней занижены</source>
        <translation>Red: faces closer than %1 m; the lower levels&apos; losses come out too low</translation>
    </message>
    <message>
        <source>План: длина %1 м, ширина %2 м</source>
        <translation>Plan: length %1 m, width %2 m</translation>
    </message>
    <message>
        <source>Разрез: длина %1 м, глубина %2 м</source>
        <translation>Section: length %1 m, depth %2 m</translation>
    </message>
</context>
<context>
    <name>InputProblemPlace</name>
    <message>
        <source>поле «%1»</source>
        <translation>field “%1”</translation>
    </message>
    <message>
        <source>таблица уровней, уровень %1, столбец «%2»</source>
        <translation>table of levels, level %1, column “%2”</translation>
    </message>
    <message>
        <source>таблица уровней, уровень %1 «%2», столбец «%3»</source>
        <translation>table of levels, level %1 “%2”, column “%3”</translation>
    </message>
    <message>
        <source>таблица «%1», строка «%2»</source>
        <translation>table “%1”, row “%2”</translation>
    </message>
    <message>
        <source>таблица «%1», месяц %2</source>
        <translation>table “%1”, month %2</translation>
    </message>
    <message>
        <source>переключатель «%1»</source>
        <translation>switch “%1”</translation>
    </message>
    <message>
        <source>Вкладка «%1», %2</source>
        <translation>Tab “%1”, %2</translation>
    </message>
    <message>
        <source>Вкладка «%1», поле «%2»</source>
        <translation>Tab “%1”, field “%2”</translation>
    </message>
    <message>
        <source>ограждение «%1», слой %2</source>
        <translation>enclosure “%1”, layer %2</translation>
    </message>
    <message>
        <source>ограждение «%1»</source>
        <translation>enclosure “%1”</translation>
    </message>
</context>
<context>
    <name>LanguageChooser</name>
    <message>
        <source>Как в системе</source>
        <translation>System default</translation>
    </message>
    <message>
        <source>&amp;Язык интерфейса:</source>
        <translation>Interface &amp;language:</translation>
    </message>
    <message>
        <source>Язык интерфейса</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>Язык сменится при следующем запуске программы.</source>
        <translation>The language changes when the program starts next.</translation>
    </message>
</context>
<context>
    <name>LevelLossPicture</name>
    <message>
        <source>Уровень %1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>Пол</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>Единовременные теплопотери уровней и пола за период вывода результатов</source>
        <translation>Simultaneous heat loss of the levels and the floor over the results period</translation>
    </message>
    <message>
        <source>%1 %2 Вт %3</source>
        <translation>%1 %2 W %3</translation>
    </message>
    <message>
        <source>Теплопотери каждого уровня и всего пола по шагам расчета, Вт; пики: %1</source>
        <translation>Heat loss of every level and of the whole floor step by step, W; peaks: %1</translation>
    </message>
    <message>
        <source>Теплопотери, Вт</source>
        <translation>Heat loss, W</translation>
    </message>
    <message>
        <source>Период вывода результатов пуст: нет шагов для графика</source>
        <translation>The results period is empty: no steps to chart</translation>
    </message>
    <message>
        <source>Дата (конец шага)</source>
        <translation>Date (end of the step)</translation>
    </message>
    <message>
        <source>%1 %2 Вт</source>
        <translation>%1 %2 W</translation>
    </message>
    <message>
        <source>%1: %2 Вт</source>
        <translation>%1: %2 W</translation>
    </message>
</context>
<context>
    <name>LevelsSoilPage</name>
    <message>
        <source>Наименование</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Высота уровня (м)</source>
        <translation>Level height (m)</translation>
    </message>
    <message>
        <source>Январь (°C)</source>
        <translation>January (°C)</translation>
    </message>
    <message>
        <source>Февраль (°C)</source>
        <translation>February (°C)</translation>
    </message>
    <message>
        <source>Март (°C)</source>
        <translation>March (°C)</translation>
    </message>
    <message>
        <source>Апрель (°C)</source>
        <translation>April (°C)</translation>
    </message>
    <message>
        <source>Май (°C)</source>
        <translation>May (°C)</translation>
    </message>
    <message>
        <source>Июнь (°C)</source>
        <translation>June (°C)</translation>
    </message>
    <message>
        <source>Июль (°C)</source>
        <translation>July (°C)</translation>
    </message>
    <message>
        <source>Август (°C)</source>
        <translation>August (°C)</translation>
    </message>
    <message>
        <source>Сентябрь (°C)</source>
        <translation>September (°C)</translation>
    </message>
    <message>
        <source>Октябрь (°C)</source>
        <translation>October (°C)</translation>
    </message>
    <message>
        <source>Ноябрь (°C)</source>
        <translation>November (°C)</translation>
    </message>
    <message>
        <source>Декабрь (°C)</source>
        <translation>December (°C)</translation>
    </message>
    <message>
        <source>Плотность сухого грунта (кг/м³)</source>
        <translation>Dry soil density (kg/m³)</translation>
    </message>
    <message>
        <source>Суммарная влажность грунта</source>
        <translation>Total soil moisture content</translation>
    </message>
    <message>
        <source>Температура промерзания (°C)</source>
        <translation>Freezing temperature (°C)</translation>
    </message>
    <message>
        <source>Теплоемкость талого грунта( Дж/(кг*К) )</source>
        <translation>Heat capacity of thawed soil (J/(kg·K))</translation>
    </message>
    <message>
        <source>Теплопроводность талого грунта( Вт/(м*К) )</source>
        <translation>Thermal conductivity of thawed soil (W/(m·K))</translation>
    </message>
    <message>
        <source>Теплоемкость мерзлого грунта ( Дж/(кг*К) )</source>
        <translation>Heat capacity of frozen soil (J/(kg·K))</translation>
    </message>
    <message>
        <source>Теплопроводность мерзлого грунта ( Вт/(м*К) )</source>
        <translation>Thermal conductivity of frozen soil (W/(m·K))</translation>
    </message>
    <message>
        <source>Количество подземных уровней</source>
        <translation>Number of underground levels</translation>
    </message>
    <message>
        <source>Со&amp;хранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Определить глубину части здания по высотам уровней</source>
        <translation>Derive the depth of the building part from the level heights</translation>
    </message>
    <message>
        <source>Количество подземных уровней помещений:</source>
        <translation>Number of underground levels:</translation>
    </message>
    <message>
        <source>Температуры подземных уровней</source>
        <translation>Temperatures of the underground levels</translation>
    </message>
    <message>
        <source>Параметры грунта:</source>
        <translation>Soil properties:</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>NumberField</name>
    <message>
        <source>Здесь только целое число: без дробной части.</source>
        <translation>Whole numbers only here: no fractional part.</translation>
    </message>
</context>
<context>
    <name>PictureFiles</name>
    <message>
        <source>Не удалось записать рисунок в файл «%1»: %2</source>
        <translation>Could not write the picture to the file “%1”: %2</translation>
    </message>
</context>
<context>
    <name>RunProgress</name>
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
        <source>Месяц %1 из %2</source>
        <translation>Month %1 of %2</translation>
    </message>
    <message>
        <source>Месяц %1 из %2, осталось около %3</source>
        <translation>Month %1 of %2, about %3 left</translation>
    </message>
    <message>
        <source>Расчет прерван на месяце %1</source>
        <translation>Calculation interrupted in month %1</translation>
    </message>
    <message>
        <source>Расчет завершен за %1</source>
        <translation>Calculation finished in %1</translation>
    </message>
</context>
<context>
    <name>SpreadsheetLauncher</name>
    <message>
        <source>Не найдена программа для просмотра электронных таблиц: установите LibreOffice Calc (команда soffice) или программу открытия файлов рабочего стола (xdg-open).</source>
        <translation>No program to view spreadsheets was found: install LibreOffice Calc (the soffice command) or the desktop&apos;s file opener (xdg-open).</translation>
    </message>
    <message>
        <source>Не удалось запустить LibreOffice Calc («%1») для файла «%2»</source>
        <translation>Could not start LibreOffice Calc (“%1”) for the file “%2”</translation>
    </message>
    <message>
        <source>Не удалось открыть файл «%1» программой рабочего стола</source>
        <translation>Could not open the file “%1” with the desktop&apos;s program</translation>
    </message>
</context>
<context>
    <name>StudyChartPicture</name>
    <message>
        <source>Уровень %1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>Пиковые теплопотери уровней по вариантам</source>
        <translation>Peak heat loss of the levels by variant</translation>
    </message>
    <message>
        <source>Пиковые теплопотери каждого уровня, Вт, в зависимости от параметра «%1»</source>
        <translation>Peak heat loss of each level, W, against the parameter “%1”</translation>
    </message>
    <message>
        <source>Пиковые теплопотери, Вт</source>
        <translation>Peak heat loss, W</translation>
    </message>
    <message>
        <source>Нет рассчитанных вариантов</source>
        <translation>No calculated variants</translation>
    </message>
    <message>
        <source> Вт</source>
        <translation> W</translation>
    </message>
</context>
<context>
    <name>StudyResultsView</name>
    <message>
        <source>Сводка вариантного расчета</source>
        <translation>Summary of the parameter sweep</translation>
    </message>
    <message>
        <source>Та&amp;блица</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>По &amp;оси X:</source>
        <translation>&amp;X axis:</translation>
    </message>
    <message>
        <source>&amp;График</source>
        <translation>C&amp;hart</translation>
    </message>
    <message>
        <source>Уровень %1, Вт</source>
        <translation>Level %1, W</translation>
    </message>
    <message>
        <source>Пол, Вт</source>
        <translation>Floor, W</translation>
    </message>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>TEnergyPage</name>
    <message>
        <source>Показать:</source>
        <translation>Show:</translation>
    </message>
    <message>
        <source>Теплопотери за месяц, кВт·ч</source>
        <translation>Heat loss in the month, kWh</translation>
    </message>
    <message>
        <source>Средняя мощность за месяц, Вт</source>
        <translation>Mean power in the month, W</translation>
    </message>
    <message>
        <source>Теплопотери по месяцам</source>
        <translation>Heat loss by month</translation>
    </message>
    <message>
        <source>Значение под указателем</source>
        <translation>Value under the pointer</translation>
    </message>
    <message>
        <source>Сохранить %1…</source>
        <translation>Save %1…</translation>
    </message>
    <message>
        <source>Сохранить рисунок в файл %1</source>
        <translation>Save the picture to a %1 file</translation>
    </message>
    <message>
        <source>Нет результатов расчета</source>
        <translation>No calculation results</translation>
    </message>
    <message>
        <source>Месяц</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Пол</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>Средняя мощность, Вт, за %1 ч периода вывода результатов. Нижний уровень, как и в его единовременных теплопотерях, — вместе со всем полом.</source>
        <translation>Mean power, W, over the %1 h of the results period. The lowest level, as in its simultaneous heat loss, includes the whole floor.</translation>
    </message>
    <message>
        <source>Теплопотери, кВт·ч, за %1 ч периода вывода результатов. Нижний уровень, как и в его единовременных теплопотерях, — вместе со всем полом.</source>
        <translation>Heat loss, kWh, over the %1 h of the results period. The lowest level, as in its simultaneous heat loss, includes the whole floor.</translation>
    </message>
    <message>
        <source>Стена 1</source>
        <translation>Wall 1</translation>
    </message>
    <message>
        <source>Стена 2</source>
        <translation>Wall 2</translation>
    </message>
</context>
<context>
    <name>TGeometryView</name>
    <message>
        <source>Схема расчетного массива</source>
        <translation>Schematic of the soil block</translation>
    </message>
    <message>
        <source>На схеме справа: глубина массива, разрез; c — от пола до нижней грани массива</source>
        <translation>In the drawing on the right: the block&apos;s depth, section; c: from the floor to the block&apos;s bottom face</translation>
    </message>
    <message>
        <source>На схеме справа: длина массива, план и разрез; a — от стены 2 до грани массива</source>
        <translation>In the drawing on the right: the block&apos;s length, plan and section; a: from wall 2 to the block&apos;s face</translation>
    </message>
    <message>
        <source>На схеме справа: ширина массива, план; b — от стены 1 до грани массива</source>
        <translation>In the drawing on the right: the block&apos;s width, plan; b: from wall 1 to the block&apos;s face</translation>
    </message>
    <message>
        <source>На схеме справа: глубина здания, сумма высот уровней; разрез</source>
        <translation>In the drawing on the right: the building&apos;s depth, the sum of the level heights; section</translation>
    </message>
    <message>
        <source>На схеме справа: длина здания до стены 2; a — от стены 2 до грани массива</source>
        <translation>In the drawing on the right: the building&apos;s length up to wall 2; a: from wall 2 to the block&apos;s face</translation>
    </message>
    <message>
        <source>На схеме справа: ширина здания до стены 1; b — от стены 1 до грани массива</source>
        <translation>In the drawing on the right: the building&apos;s width up to wall 1; b: from wall 1 to the block&apos;s face</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>&amp;Расчет</source>
        <translation>&amp;Calculation</translation>
    </message>
    <message>
        <source>&amp;Параметры</source>
        <translation>&amp;Parameters</translation>
    </message>
    <message>
        <source>&amp;Климатические данные</source>
        <translation>Cli&amp;mate data</translation>
    </message>
    <message>
        <source>О&amp;граждение</source>
        <translation>E&amp;nclosure</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Внутренняя ошибка программы: %1</source>
        <translation>Internal program error: %1</translation>
    </message>
    <message>
        <source>Внутренняя ошибка программы</source>
        <translation>Internal program error</translation>
    </message>
    <message>
        <source>Сохранение параметров расчета</source>
        <translation>Save calculation parameters</translation>
    </message>
    <message>
        <source>Загрузка параметров расчета</source>
        <translation>Load calculation parameters</translation>
    </message>
    <message>
        <source>Файл параметров «%1» не найден.</source>
        <translation>The parameter file “%1” was not found.</translation>
    </message>
    <message>
        <source>В файле «%1» нет ни одного параметра расчета: все значения приняты по умолчанию.</source>
        <translation>The file “%1” holds no calculation parameter: all values are the defaults.</translation>
    </message>
    <message>
        <source>Файл «%1» загружен, но не все значения прочитаны:</source>
        <translation>The file “%1” was loaded, but not all values could be read:</translation>
    </message>
    <message>
        <source>Ошибка: в файле «%1» у перечисленных уровней и слоев %2 записей нет или они не читаются; принятые вместо них значения меняют здание. Проверьте уровни и слои:</source>
        <translation>Error: in the file “%1”, %2 entries of the listed levels and layers are missing or unreadable; the values taken instead change the building. Check the levels and layers:</translation>
    </message>
    <message>
        <source>… и еще %1.</source>
        <translation>… and %1 more.</translation>
    </message>
    <message>
        <source>Сохранить изменения?</source>
        <translation>Save the changes?</translation>
    </message>
    <message>
        <source>Параметры расчета в файле «%1» изменены.</source>
        <translation>The calculation parameters of the file “%1” have changed.</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Не сохранять</source>
        <translation>&amp;Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Прервать расчет?</source>
        <translation>Interrupt the calculation?</translation>
    </message>
    <message>
        <source>Файл параметров «%1» не найден; он убран из списка недавних.</source>
        <translation>The parameter file “%1” was not found; it has been removed from the recent files.</translation>
    </message>
    <message>
        <source>Нет недавних файлов</source>
        <translation>No recent files</translation>
    </message>
    <message>
        <source>Проверка обновления</source>
        <translation>Update check</translation>
    </message>
    <message>
        <source>Проверить обновнение программы?</source>
        <translation>Check for an update of the program?</translation>
    </message>
    <message>
        <source>%1

Продолжить расчет?</source>
        <translation>%1

Continue the calculation?</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>%1; результаты не показаны, прежние остались.</source>
        <translation>%1; the results are not shown, the previous ones remain.</translation>
    </message>
    <message>
        <source>%1

Установить шаг по времени 3600 с?</source>
        <translation>%1

Set the time step to 3,600 s?</translation>
    </message>
    <message>
        <source>&amp;Установить 3600 с</source>
        <translation>&amp;Set 3,600 s</translation>
    </message>
    <message>
        <source>Параметры расчета Kellerix (*.gvp)</source>
        <translation>Kellerix calculation parameters (*.gvp)</translation>
    </message>
    <message>
        <source>Страница «%1» не открылась: в системе не найдена программа, открывающая такие адреса.</source>
        <translation>The page “%1” did not open: no program that opens such addresses was found on the system.</translation>
    </message>
    <message>
        <source>Новый, по образцу %1</source>
        <translation>New, after the example %1</translation>
    </message>
</context>
<context>
    <name>TNormsTable</name>
    <message>
        <source>Причина пустых ячеек</source>
        <translation>Reason for empty cells</translation>
    </message>
    <message>
        <source>Сравнение с нормативными методиками</source>
        <translation>Comparison with standard methods</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Расчет: пик, Вт</source>
        <translation>Calculated: peak, W</translation>
    </message>
    <message>
        <source>Расчет: среднее за холодный месяц, Вт</source>
        <translation>Calculated: coldest month mean, W</translation>
    </message>
    <message>
        <source>ISO 13370: холодный месяц, Вт</source>
        <translation>ISO 13370: coldest month, W</translation>
    </message>
    <message>
        <source>Зонный метод, Вт</source>
        <translation>Zone method, W</translation>
    </message>
    <message>
        <source>Пик / ISO 13370</source>
        <translation>Peak / ISO 13370</translation>
    </message>
    <message>
        <source>Холодный месяц / ISO 13370</source>
        <translation>Coldest month / ISO 13370</translation>
    </message>
    <message>
        <source>Пик / зонный метод</source>
        <translation>Peak / zone method</translation>
    </message>
</context>
<context>
    <name>TPlotWidget</name>
    <message>
        <source>График</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Нет результатов расчета</source>
        <translation>No calculation results</translation>
    </message>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TPlotsPage</name>
    <message>
        <source>Температурный разрез</source>
        <translation>Temperature section</translation>
    </message>
    <message>
        <source>Тепловые потоки</source>
        <translation>Heat fluxes</translation>
    </message>
    <message>
        <source>Теплопотери по времени</source>
        <translation>Heat loss over time</translation>
    </message>
    <message>
        <source>Значение под указателем</source>
        <translation>Value under the pointer</translation>
    </message>
    <message>
        <source>Сохранить %1…</source>
        <translation>Save %1…</translation>
    </message>
    <message>
        <source>Сохранить рисунок в файл %1</source>
        <translation>Save the picture to a %1 file</translation>
    </message>
</context>
<context>
    <name>TResultGridForm</name>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Экспорт таблиц…</source>
        <translation>Export tables…</translation>
    </message>
    <message>
        <source>Экспорт таблиц</source>
        <translation>Export tables</translation>
    </message>
    <message>
        <source>Теплопотери</source>
        <translation>Heat loss</translation>
    </message>
    <message>
        <source>Графики</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>Энергия</source>
        <translation>Energy</translation>
    </message>
    <message>
        <source>Папка для таблиц</source>
        <translation>Folder for the tables</translation>
    </message>
    <message>
        <source>В папке «%1» уже есть %2. Заменить?</source>
        <translation>The folder “%1” already holds %2. Replace?</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Результаты — %1</source>
        <translation>Results — %1</translation>
    </message>
    <message>
        <source>Панель «%1», поле «%2»:
%3</source>
        <translation>Panel “%1”, field “%2”:
%3</translation>
    </message>
    <message>
        <source>Отчет PDF…</source>
        <translation>PDF report…</translation>
    </message>
    <message>
        <source>Отчет PDF</source>
        <translation>PDF report</translation>
    </message>
    <message>
        <source>Записать отчет о расчете в файл PDF: исходные данные, методика, результаты с рисунками, сравнение с нормативными методиками</source>
        <translation>Write the calculation report to a PDF file: input data, method, results with pictures, comparison with the design methods</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Печать отчета</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Напечатать отчет о расчете</source>
        <translation>Print the calculation report</translation>
    </message>
    <message>
        <source>Нет результатов расчета для отчета</source>
        <translation>No calculation results to report</translation>
    </message>
    <message>
        <source>Отчет о расчете</source>
        <translation>Calculation report</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Принтер «%1» не принял отчет</source>
        <translation>The printer “%1” did not take the report</translation>
    </message>
    <message>
        <source>Эти результаты рассчитаны не для открытого файла «%1», а для несохраненных параметров. «Старт» рассчитает открытый файл.</source>
        <translation>These results were calculated from unsaved parameters, not from the open file “%1”. “Start” calculates the open file.</translation>
    </message>
    <message>
        <source>Эти результаты рассчитаны для файла «%1», а открыт «%2». «Старт» рассчитает открытый файл.</source>
        <translation>These results were calculated from the file “%1”, but “%2” is open. “Start” calculates the open file.</translation>
    </message>
    <message>
        <source>Результаты (не для открытого файла)</source>
        <translation>Results (not of the open file)</translation>
    </message>
    <message>
        <source>Результаты — %1 (не для открытого файла)</source>
        <translation>Results — %1 (not of the open file)</translation>
    </message>
    <message>
        <source>Записать таблицы в выбранную папку: узлы стен и пола (wall1.csv, wall2.csv, floor.csv), итоги по уровням (level_totals.csv) и книгу tables.xlsx с ними, энергией по месяцам и сравнением с нормативными методиками</source>
        <translation>Write the tables into a chosen folder: the nodes of the walls and the floor (wall1.csv, wall2.csv, floor.csv), the level totals (level_totals.csv) and the workbook tables.xlsx with them, the energy by month and the comparison with standard methods</translation>
    </message>
</context>
<context>
    <name>TResultsPanel</name>
    <message>
        <source>Сумма максимальных теплопотерь в указанном диапазоне</source>
        <translation>Sum of the peak heat losses in the given range</translation>
    </message>
    <message>
        <source>Расчет суммы максимальных теплопотерь в указанном диапазоне</source>
        <translation>Calculate the sum of the peak heat losses in the given range</translation>
    </message>
    <message>
        <source>Суммарные единовременные теплопотери по подземным уровням</source>
        <translation>Total simultaneous heat loss by underground level</translation>
    </message>
    <message>
        <source>Суммарные единовременные теплопотери по полу</source>
        <translation>Total simultaneous heat loss of the floor</translation>
    </message>
    <message>
        <source>Теплопотери по каждому из расчетных участков</source>
        <translation>Heat loss of each calculation node</translation>
    </message>
    <message>
        <source>Глубина</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>По уровням</source>
        <translation>By levels</translation>
    </message>
    <message>
        <source>Ширина</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Пол:</source>
        <translation>Floor:</translation>
    </message>
    <message>
        <source>Для пола</source>
        <translation>For the floor</translation>
    </message>
    <message>
        <source>Координата</source>
        <translation>Coordinate</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Диапазон расчета пиковых тепловых потерь, м:</source>
        <translation>Range for the peak heat losses, m:</translation>
    </message>
    <message>
        <source>%1 от:</source>
        <translation>%1 from:</translation>
    </message>
    <message>
        <source>до:</source>
        <translation>to:</translation>
    </message>
    <message>
        <source>%1 до:</source>
        <translation>%1 to:</translation>
    </message>
    <message>
        <source>По узлам</source>
        <translation>By nodes</translation>
    </message>
    <message>
        <source>Теплопотери, Вт:</source>
        <translation>Heat loss, W:</translation>
    </message>
    <message>
        <source>Расчет</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>%1 %2, %3:00, год %4</source>
        <comment>day, month, hour, year of the run</comment>
        <translation>%1 %2, %3:00, year %4</translation>
    </message>
    <message>
        <source>%1;%2 м</source>
        <translation>%1; %2 m</translation>
    </message>
    <message>
        <source>Стена 1:</source>
        <translation>Wall 1:</translation>
    </message>
    <message>
        <source>Стена 2:</source>
        <translation>Wall 2:</translation>
    </message>
    <message>
        <source>Теплопотери, Вт/м²</source>
        <translation>Heat loss, W/m²</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Теплопотери, Вт</source>
        <translation>Heat loss, W</translation>
    </message>
    <message>
        <source>Ограждение</source>
        <translation>Enclosure</translation>
    </message>
    <message>
        <source>Пол</source>
        <translation>Floor</translation>
    </message>
</context>
<context>
    <name>TableCopy</name>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>TemperatureSectionPicture</name>
    <message>
        <source>Температурный разрез грунта в конце расчета</source>
        <translation>Temperature section of the soil at the end of the calculation</translation>
    </message>
    <message>
        <source>Температура узлов по глубине и ширине в сечении длины %1 м, от %2 до %3 °C; изотермы через %4 °C, изотерма замерзания жирная, линия глубины промерзания</source>
        <translation>Node temperatures over depth and width in the section at length %1 m, from %2 to %3 °C; isotherms every %4 °C, the freezing isotherm bold, the frost depth line</translation>
    </message>
    <message>
        <source>Ширина, м</source>
        <translation>Width, m</translation>
    </message>
    <message>
        <source>Глубина, м</source>
        <translation>Depth, m</translation>
    </message>
    <message>
        <source>здание</source>
        <translation>building</translation>
    </message>
    <message>
        <source>Глубина %1 м, ширина %2 м: %3 °C; промерзание до %4 м</source>
        <translation>Depth %1 m, width %2 m: %3 °C; frozen down to %4 m</translation>
    </message>
    <message>
        <source>Глубина %1 м, ширина %2 м: %3 °C; не промерзал</source>
        <translation>Depth %1 m, width %2 m: %3 °C; not frozen</translation>
    </message>
    <message>
        <source>изотермы через %1 °C</source>
        <translation>isotherms every %1 °C</translation>
    </message>
    <message>
        <source>замерзание %1 °C</source>
        <translation>freezing %1 °C</translation>
    </message>
    <message>
        <source>граница промерзания</source>
        <translation>frost boundary</translation>
    </message>
</context>
<context>
    <name>TimeAxis</name>
    <message>
        <source>янв</source>
        <translation>Jan</translation>
    </message>
    <message>
        <source>фев</source>
        <translation>Feb</translation>
    </message>
    <message>
        <source>мар</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>апр</source>
        <translation>Apr</translation>
    </message>
    <message>
        <source>май</source>
        <translation>May</translation>
    </message>
    <message>
        <source>июн</source>
        <translation>Jun</translation>
    </message>
    <message>
        <source>июл</source>
        <translation>Jul</translation>
    </message>
    <message>
        <source>авг</source>
        <translation>Aug</translation>
    </message>
    <message>
        <source>сен</source>
        <translation>Sep</translation>
    </message>
    <message>
        <source>окт</source>
        <translation>Oct</translation>
    </message>
    <message>
        <source>ноя</source>
        <translation>Nov</translation>
    </message>
    <message>
        <source>дек</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>%1г</source>
        <translation>&apos;%1</translation>
    </message>
</context>
<context>
    <name>VaryDialog</name>
    <message>
        <source>Вариантный расчет</source>
        <translation>Parameter sweep</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Рассчитано вариантов: %1 из %2</source>
        <translation>Variants calculated: %1 of %2</translation>
    </message>
    <message>
        <source>Вариантный расчет не выполнен</source>
        <translation>The parameter sweep was not run</translation>
    </message>
    <message>
        <source>варианты</source>
        <translation>variants</translation>
    </message>
    <message>
        <source>Папка файлов вариантов, их результатов и сводки summary.csv</source>
        <translation>Folder of the variant files, their results and the summary summary.csv</translation>
    </message>
    <message>
        <source>&amp;Обзор…</source>
        <translation>&amp;Browse…</translation>
    </message>
    <message>
        <source>Выбрать папку вариантов</source>
        <translation>Choose the variants folder</translation>
    </message>
    <message>
        <source>Папка &amp;вариантов:</source>
        <translation>&amp;Variants folder:</translation>
    </message>
    <message>
        <source>Ход вариантного расчета</source>
        <translation>Progress of the parameter sweep</translation>
    </message>
    <message>
        <source>Состояние вариантного расчета</source>
        <translation>State of the parameter sweep</translation>
    </message>
    <message>
        <source>&amp;Старт</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Записать файлы вариантов и рассчитать их</source>
        <translation>Write the variant files and calculate them</translation>
    </message>
    <message>
        <source>С&amp;топ</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>Прервать вариантный расчет</source>
        <translation>Stop the parameter sweep</translation>
    </message>
    <message>
        <source>Открыть с&amp;водку…</source>
        <translation>Open su&amp;mmary…</translation>
    </message>
    <message>
        <source>Показать сводку summary.csv вариантного расчета, выполненного ранее</source>
        <translation>Show the summary.csv of a parameter sweep run earlier</translation>
    </message>
    <message>
        <source>Не задана папка вариантов.</source>
        <translation>No variants folder is given.</translation>
    </message>
    <message>
        <source>Вариантов %1 — больше %2. Записать столько файлов параметров и рассчитать их?</source>
        <translation>%1 variants, more than %2. Write that many parameter files and calculate them?</translation>
    </message>
    <message>
        <source>Вариант %1 заменил бы сам файл параметров: задайте другую папку вариантов.</source>
        <translation>Variant %1 would replace the parameter file itself: choose another variants folder.</translation>
    </message>
    <message>
        <source>Запись файлов вариантов…</source>
        <translation>Writing the variant files…</translation>
    </message>
    <message>
        <source>Остановка…</source>
        <translation>Stopping…</translation>
    </message>
    <message>
        <source>Остановлено: рассчитано вариантов %1 из %2</source>
        <translation>Stopped: %1 of %2 variants calculated</translation>
    </message>
    <message>
        <source>Готово; с ошибкой вариантов: %1 из %2 (см. сводку)</source>
        <translation>Done; variants with an error: %1 of %2 (see the summary)</translation>
    </message>
    <message>
        <source>Готово: вариантов %1</source>
        <translation>Done: %1 variants</translation>
    </message>
    <message>
        <source>Не удалось прочитать сводку «%1»: %2</source>
        <translation>Could not read the summary “%1”: %2</translation>
    </message>
    <message>
        <source>Сводка «%1»: %2</source>
        <translation>Summary “%1”: %2</translation>
    </message>
    <message>
        <source>Папка вариантов</source>
        <translation>Variants folder</translation>
    </message>
    <message>
        <source>Сводка вариантного расчета</source>
        <translation>Summary of the parameter sweep</translation>
    </message>
    <message>
        <source>Сводка исследования (summary.csv *.csv)</source>
        <translation>Study summary (summary.csv *.csv)</translation>
    </message>
    <message>
        <source>Сводка: %1</source>
        <translation>Summary: %1</translation>
    </message>
    <message>
        <source>Прервать вариантный расчет?</source>
        <translation>Stop the parameter sweep?</translation>
    </message>
    <message>
        <source>Вариантный расчет не выполнен: файлы вариантов не записаны</source>
        <translation>The variant study was not run: no variant files were written</translation>
    </message>
    <message>
        <source>Остановлено: файлы вариантов не записаны</source>
        <translation>Stopped: no variant files were written</translation>
    </message>
    <message>
        <source>Про&amp;должить</source>
        <translation>&amp;Resume</translation>
    </message>
    <message>
        <source>Рассчитать только те варианты, чьих целых результатов в папке нет или которые изменились; прежние результаты взять как есть</source>
        <translation>Calculate only the variants without whole results in the folder or that have changed; take the earlier results as they are</translation>
    </message>
    <message>
        <source>; из прежних расчетов взято %1</source>
        <translation>; %1 taken from earlier calculations</translation>
    </message>
</context>
<context>
    <name>VaryParameters</name>
    <message>
        <source>Параметр</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Текущее значение</source>
        <translation>Current value</translation>
    </message>
    <message>
        <source>Параметры файла параметров по разделам; двойной щелчок добавляет параметр к изменяемым</source>
        <translation>The parameter file&apos;s entries by section; a double click adds an entry to the varied ones</translation>
    </message>
    <message>
        <source>&amp;Параметры расчета:</source>
        <translation>&amp;Parameters:</translation>
    </message>
    <message>
        <source>&amp;Изменять →</source>
        <translation>Var&amp;y →</translation>
    </message>
    <message>
        <source>Добавить выбранный параметр к изменяемым</source>
        <translation>Add the selected parameter to the varied ones</translation>
    </message>
    <message>
        <source>Значения</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>Из&amp;меняемые параметры:</source>
        <translation>Var&amp;ied parameters:</translation>
    </message>
    <message>
        <source>Значения через запятую: 0.05, 0.1, 0.15; с десятичной запятой — через точку с запятой: 0,05; 0,1; 0,15. Файл варианта на каждое сочетание значений.</source>
        <translation>Values separated by commas: 0.05, 0.1, 0.15; with a decimal comma, by semicolons: 0,05; 0,1; 0,15. One variant file for each combination of values.</translation>
    </message>
    <message>
        <source>&amp;Убрать</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Убрать выбранный параметр из изменяемых</source>
        <translation>Remove the selected parameter from the varied ones</translation>
    </message>
    <message>
        <source>Значения параметра «%1»</source>
        <translation>Values of the parameter “%1”</translation>
    </message>
    <message>
        <source>Выберите параметры для изменения: двойной щелчок по параметру в списке.</source>
        <translation>Choose the parameters to vary: double-click a parameter in the list.</translation>
    </message>
    <message>
        <source>Вариантов: %1</source>
        <translation>Variants: %1</translation>
    </message>
    <message>
        <source>Размеры</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>Расчет</source>
        <translation>Calculation</translation>
    </message>
    <message>
        <source>Подземные уровни</source>
        <translation>Underground levels</translation>
    </message>
    <message>
        <source>Параметры грунта</source>
        <translation>Soil parameters</translation>
    </message>
    <message>
        <source>Климатические данные</source>
        <translation>Climate data</translation>
    </message>
    <message>
        <source>Ограждение</source>
        <translation>Enclosure</translation>
    </message>
    <message>
        <source>Расчетный массив: глубина, м</source>
        <translation>Calculation block: depth, m</translation>
    </message>
    <message>
        <source>Расчетный массив: длина, м</source>
        <translation>Calculation block: length, m</translation>
    </message>
    <message>
        <source>Расчетный массив: ширина, м</source>
        <translation>Calculation block: width, m</translation>
    </message>
    <message>
        <source>Часть здания: глубина, м</source>
        <translation>Building part: depth, m</translation>
    </message>
    <message>
        <source>Часть здания: длина, м</source>
        <translation>Building part: length, m</translation>
    </message>
    <message>
        <source>Часть здания: ширина, м</source>
        <translation>Building part: width, m</translation>
    </message>
    <message>
        <source>Расчетный период, месяцев</source>
        <translation>Calculation period, months</translation>
    </message>
    <message>
        <source>Период результатов, месяцев</source>
        <translation>Results period, months</translation>
    </message>
    <message>
        <source>Шаг по времени, с</source>
        <translation>Time step, s</translation>
    </message>
    <message>
        <source>Шаг по координате, м</source>
        <translation>Coordinate step, m</translation>
    </message>
    <message>
        <source>Полуширина сглаживания Δ, К</source>
        <translation>Smoothing half-width Δ, K</translation>
    </message>
    <message>
        <source>Начальная температура грунта, °C</source>
        <translation>Initial soil temperature, °C</translation>
    </message>
    <message>
        <source>Экспорт результатов в Excel (1 — да)</source>
        <translation>Export of the results to Excel (1: yes)</translation>
    </message>
    <message>
        <source>Импорт климатических данных (1 — да)</source>
        <translation>Climate data import (1: yes)</translation>
    </message>
    <message>
        <source>Запись температур поверхностей (1 — да)</source>
        <translation>Writing of surface temperatures (1: yes)</translation>
    </message>
    <message>
        <source>Точная модель грунта (1 — да)</source>
        <translation>Accurate soil model (1: yes)</translation>
    </message>
    <message>
        <source>Наименьший шаг сетки, м</source>
        <translation>Finest grid step, m</translation>
    </message>
    <message>
        <source>Рост шага сетки</source>
        <translation>Grid step growth</translation>
    </message>
    <message>
        <source>Наибольший шаг сетки, м</source>
        <translation>Coarsest grid step, m</translation>
    </message>
    <message>
        <source>Количество подземных уровней</source>
        <translation>Number of underground levels</translation>
    </message>
    <message>
        <source>Плотность сухого грунта, кг/м³</source>
        <translation>Dry soil density, kg/m³</translation>
    </message>
    <message>
        <source>Суммарная влажность грунта</source>
        <translation>Total soil moisture</translation>
    </message>
    <message>
        <source>Температура промерзания, °C</source>
        <translation>Freezing temperature, °C</translation>
    </message>
    <message>
        <source>Теплоемкость талого грунта, Дж/(кг·К)</source>
        <translation>Thawed soil heat capacity, J/(kg·K)</translation>
    </message>
    <message>
        <source>Теплопроводность талого грунта, Вт/(м·К)</source>
        <translation>Thawed soil thermal conductivity, W/(m·K)</translation>
    </message>
    <message>
        <source>Теплоемкость мерзлого грунта, Дж/(кг·К)</source>
        <translation>Frozen soil heat capacity, J/(kg·K)</translation>
    </message>
    <message>
        <source>Теплопроводность мерзлого грунта, Вт/(м·К)</source>
        <translation>Frozen soil thermal conductivity, W/(m·K)</translation>
    </message>
    <message>
        <source>Теплоотдача от воздуха, Вт/(м²·К)</source>
        <translation>Heat transfer from the air, W/(m²·K)</translation>
    </message>
    <message>
        <source>Заглубление утепленной стены, м</source>
        <translation>Depth of the insulated wall, m</translation>
    </message>
    <message>
        <source>Амплитуда температуры воздуха, °C</source>
        <translation>Air temperature amplitude, °C</translation>
    </message>
    <message>
        <source>Температура воздуха, °C</source>
        <translation>Air temperature, °C</translation>
    </message>
    <message>
        <source>Скорость ветра, м/с</source>
        <translation>Wind speed, m/s</translation>
    </message>
    <message>
        <source>Солнечная радиация, Вт/м²</source>
        <translation>Solar irradiance, W/m²</translation>
    </message>
    <message>
        <source>Поглощение солнечной радиации</source>
        <translation>Solar radiation absorption</translation>
    </message>
    <message>
        <source>толщина, м</source>
        <translation>thickness, m</translation>
    </message>
    <message>
        <source>теплоемкость, Дж/(кг·К)</source>
        <translation>heat capacity, J/(kg·K)</translation>
    </message>
    <message>
        <source>плотность, кг/м³</source>
        <translation>density, kg/m³</translation>
    </message>
    <message>
        <source>теплопроводность, Вт/(м·К)</source>
        <translation>thermal conductivity, W/(m·K)</translation>
    </message>
    <message>
        <source>Уровень %1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>%1: наименование</source>
        <translation>%1: name</translation>
    </message>
    <message>
        <source>%1: высота, м</source>
        <translation>%1: height, m</translation>
    </message>
    <message>
        <source>%1: температура, °C, месяц %2</source>
        <translation>%1: temperature, °C, month %2</translation>
    </message>
    <message>
        <source>%1: номер последнего слоя (от 0)</source>
        <translation>%1: number of the last layer (from 0)</translation>
    </message>
    <message>
        <source>%1, слой %2</source>
        <translation>%1, layer %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, месяц %2</source>
        <translation>%1, month %2</translation>
    </message>
    <message>
        <source>%1 (слоев: %2)</source>
        <translation>%1 (layers: %2)</translation>
    </message>
    <message>
        <source>Ключ файла</source>
        <translation>File key</translation>
    </message>
    <message>
        <source>Значения параметра «%1» («%2»)</source>
        <translation>Values of «%1» («%2»)</translation>
    </message>
</context>
</TS>
